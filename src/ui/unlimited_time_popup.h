// What the popup manager calls on the unlimited-time offer. The popup built
// from the manager's templateUnlimitedTime derives from this.
#pragma once

#include "ui/popup.h"

namespace tess {

class UnlimitedTimePopup : public Popup {
  public:
    virtual void show() = 0;
};

}  // namespace tess
