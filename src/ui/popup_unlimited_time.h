// The unlimited-time offer: one more charge (a level played without its
// time limit) for a rewarded video, at any time. Shows the charges owned.
// Relies on the scene's PlayUI, AdsManager and GameAnalytic.
#pragma once

#include "engine/drawables.h"
#include "engine/object_ref.h"
#include "ui/unlimited_time_popup.h"

namespace tess {

class PopupUnlimitedTime final : public UnlimitedTimePopup {
  public:
    // "You have N"; optional.
    ComponentRef<TextLabel> ownedText;

    void show() override;
    void clickVideo();
    void clickClose();

  private:
    void addCharge();
};

}  // namespace tess
