// What the popup manager calls on the level result popup, the one popup that
// shows both a won and a lost level. The popup built from the manager's
// templateComplete derives from this.
#pragma once

#include <cstdint>

#include "game/board/board_json.h"
#include "ui/popup.h"

namespace tess {

class LevelResultPopup : public Popup {
  public:
    virtual void showData(const BoardJson& level, int32_t star, int32_t starCount,
                          int32_t comboCount, int32_t playingTime) = 0;
    virtual void showFailed(int32_t levelIndex) = 0;
};

}  // namespace tess
