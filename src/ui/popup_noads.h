// The no-ads offer. Ad-free play is an in-app purchase in the phone app; a
// build without a store (the desktop, the browser) has nothing to buy, so the
// popup tells the player so and only closes.
#pragma once

#include "ui/popup.h"

namespace tess {

class PopupNoads final : public Popup {
  public:
    void clickClose() { hide(); }
};

}  // namespace tess
