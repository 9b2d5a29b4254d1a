// The loading screen: fills its bar over LOADING_SECONDS of game time, then
// hands over to the UIManager. When it starts it makes the scene's main
// controllers reachable as instances, so no start order among them matters.
// It sits on the loading screen's object, which the hand-over hides; a hidden
// component gets no more frames, so the hand-over happens once.
#pragma once

#include "engine/component.h"
#include "engine/drawables.h"
#include "engine/object_ref.h"

namespace tess {

class AudioManager;
class Board;
class HomeManager;
class PlayUI;
class PopupManager;
class UIManager;

class LoadingManager : public Component {
  public:
    static constexpr float LOADING_SECONDS = 1.0f;

    ComponentRef<Image> progress;
    // Scene references; an unset one leaves that instance as it is.
    ComponentRef<Board> boardInstance;
    ComponentRef<PlayUI> playUIInstance;
    ComponentRef<HomeManager> homeManagerInstance;
    ComponentRef<PopupManager> popupManagerInstance;
    ComponentRef<UIManager> uiManagerInstance;
    ComponentRef<AudioManager> audioInstance;

    // Sets the bar's fill to `time` (0 to 1).
    void show(float time);
    // Seconds spent on the loading screen.
    float elapsed() const { return t_; }

    void start() override;
    void update(float dt) override;

  private:
    float t_ = 0;
};

}  // namespace tess
