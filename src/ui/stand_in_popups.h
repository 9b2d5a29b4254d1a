// Stand-ins for the popups whose own screens are still to come: each is a real
// popup of its kind that says what it is and what it was opened with, and
// closes, so every button that opens one leads somewhere.
#pragma once

#include <cstdint>
#include <string>

#include "engine/drawables.h"
#include "engine/object_ref.h"
#include "ui/buy_item_popup.h"
#include "ui/daily_reward_popup.h"
#include "ui/popup.h"
#include "ui/unlimited_time_popup.h"

namespace tess {

// Kind is the popup interface the manager expects of the template.
template <class Kind>
class StandInPopup : public Kind {
  public:
    // The line under the title that repeats the popup's data.
    ComponentRef<TextLabel> detail;

    virtual void clickClose() { this->hide(); }

  protected:
    void describe(std::string text) {
        if (TextLabel* label = detail.get()) label->text = std::move(text);
    }
};

// For popups opened without data (lucky spin, no-ads).
using PlainStandInPopup = StandInPopup<Popup>;

class StandInUnlimitedTimePopup final : public StandInPopup<UnlimitedTimePopup> {
  public:
    void show() override {}
};

class StandInDailyPopup final : public StandInPopup<DailyRewardPopup> {
  public:
    void show(int32_t day) override;
};

class StandInBuyItemPopup final : public StandInPopup<BuyItemPopup> {
  public:
    void show(int32_t type) override;
};

}  // namespace tess
