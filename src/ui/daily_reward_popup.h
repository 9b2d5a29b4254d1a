// What the popup manager calls on the daily reward calendar. The popup built
// from the manager's templateDaily derives from this.
#pragma once

#include <cstdint>

#include "ui/popup.h"

namespace tess {

class DailyRewardPopup : public Popup {
  public:
    // day: 1 to 7, the day of the cycle whose reward is given.
    virtual void show(int32_t day) = 0;
};

}  // namespace tess
