// What a phone's back button and leaving the app do to the screens. Back closes
// the top popup that has a close button, by pressing it; with no popup open in
// a level in play it presses the pause button; elsewhere it does nothing.
// Leaving (a focus loss or a pause) in a level in play opens the pause popup,
// so the player comes back to a level that waits for them.
#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace tess {

class Board;
class PopupManager;

class LevelInterruptions : public MBehaviour {
  public:
    // Set in the scene.
    ComponentRef<PopupManager> popups;
    ComponentRef<Board> board;
    ObjectRef pauseButton;  // the play screen's, shown only while a level can pause

    void onKeyDown(int key) override;
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;

  private:
    // The board is playing, its pause button shows and no popup covers it.
    bool levelInPlay() const;
    void pauseLevel() const;
};

}  // namespace tess
