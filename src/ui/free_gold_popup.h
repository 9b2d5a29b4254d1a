// What the popup manager calls on the free-gold popup, whose class serves two
// templates: the free-gold offer and the double-gold confirmation. Popups built
// from templateFreeGold and templateX2Gold derive from this.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/popup.h"

namespace tess {

class FreeGoldPopup : public Popup {
  public:
    virtual void show() = 0;
    // Offers `gold` for a video; confirmAction runs when the player accepts.
    virtual void showX2Gold(int32_t gold, std::function<void()> confirmAction) = 0;
};

}  // namespace tess
