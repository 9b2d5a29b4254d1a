// The consent form: the player allows personalised ads or refuses them. The
// answer goes to whoever opened the form, once; the popup then closes.
#pragma once

#include <functional>

#include "ui/popup.h"

namespace tess {

class ConsentPopup : public Popup {
  public:
    std::function<void(bool allowed)> answered;

    void clickAllow() { answer(true); }
    void clickRefuse() { answer(false); }

  private:
    void answer(bool allowed);
};

}  // namespace tess
