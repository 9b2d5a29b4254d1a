// What the popup manager calls on the chest reward popup. The popup built from
// the manager's templateOpenChest derives from this.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/popup.h"

namespace tess {

class ChestRewardPopup : public Popup {
  public:
    // The chest's contents, always in this order; hideAction runs when it closes.
    virtual void show(int32_t change, int32_t swap, int32_t defuse, int32_t search,
                      std::function<void()> hideAction) = 0;
};

}  // namespace tess
