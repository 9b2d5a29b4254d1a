// The no-ads offer. Ad-free play is an in-app purchase on the phones; a build
// without a store (the desktop) has nothing to buy, so the popup tells the
// player so and only closes.
#pragma once

#include "ui/popup.h"

namespace tess {

class PopupNoads final : public Popup {
  public:
    void clickClose() { hide(); }
};

}  // namespace tess
