// For --level: once the loading screen has handed over, plays the chosen
// level in place of the home screen or tutorial the screen flow opened,
// unless the flow opened that very level.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "game/board/board.h"
#include "ui/loading_manager.h"
#include "ui/ui_manager.h"

namespace tess::app {

class StartLevelAfterLoading : public Component {
  public:
    ComponentRef<LoadingManager> loading;
    ComponentRef<UIManager> ui;
    ComponentRef<Board> board;
    int32_t level = 1;

    void update(float dt) override;
};

}  // namespace tess::app
