// Announces the chosen level and starts it. Opened with the record Board::loadLevel
// returned, from the home screen's play button and from the level map. Relies
// on the scene's UIManager, PlayUI and Board; a missing one skips its step.
#pragma once

#include "engine/drawables.h"
#include "engine/object_ref.h"
#include "game/board/board_json.h"
#include "ui/popup.h"

namespace tess {

class PopupLevelTarget : public Popup {
  public:
    ComponentRef<TextLabel> title;
    // The level to start; its index is set.
    BoardJson level;

    void showData(const BoardJson& record);
    // Closes an open map first, then starts the level on the play screen.
    void clickPlay();
    void clickClose();

    // The play screen's bars stay out of the way behind the popup.
    void start() override;
};

}  // namespace tess
