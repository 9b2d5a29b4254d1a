// What the popup manager calls on the booster purchase popup, and the booster
// kinds it sells. The popup built from the manager's templateBuyItem derives
// from this.
#pragma once

#include <cstdint>

#include "ui/popup.h"

namespace tess {

class BuyItemPopup : public Popup {
  public:
    static constexpr int32_t ITEM_CHANGE = 1;
    static constexpr int32_t ITEM_SWAP = 2;
    static constexpr int32_t ITEM_SEARCH = 3;
    static constexpr int32_t ITEM_DEFUSE = 4;

    virtual void show(int32_t type) = 0;
};

}  // namespace tess
