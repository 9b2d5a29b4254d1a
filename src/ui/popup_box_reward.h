// The opened chest: shows its four booster counts, doubles them once for a
// rewarded video, and on the claim flies one icon per booster to its button
// on the play screen, each adding one as it lands, then closes and lets its
// opener go on. The opener owes the contents when it pays for the chest;
// boosters still in flight when the popup goes are delivered then. Relies on
// the scene's PlayUI (flight targets and counts), AdsManager (the video) and
// AudioManager; any of them missing means the step that needs it does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/object_ref.h"
#include "ui/chest_reward_popup.h"
#include "ui/owed_rewards.h"

namespace tess {

class PopupBoxReward final : public ChestRewardPopup {
  public:
    // Named children of each display item.
    static constexpr std::string_view ICON = "Icon";
    static constexpr std::string_view TEXT = "Text";
    // Seconds between two icons setting off, from the last launch to the
    // close, and from the doubled display to its claim.
    static constexpr float ICON_INTERVAL = 0.1f;
    static constexpr float CLOSE_DELAY = 0.5f;
    static constexpr float DOUBLED_CLAIM_DELAY = 1;

    // One display item per booster kind; set in the scene.
    ObjectRef changeObject, swapObject, defuseObject, searchObject;
    // While true, both claim buttons are ignored. The first claim raises it:
    // a chest is handed out once.
    bool buttonLocked = false;

    void show(int32_t change, int32_t swap, int32_t defuse, int32_t search,
              std::function<void()> hideAction) override;
    void clickClaim();
    void claimX2();
    // Launches the icon flights; returns the seconds until the last sets off
    // plus one interval.
    float doClaim();
    void onHide();

    int32_t x2Count() const { return x2Count_; }
    int32_t changeCount() const { return counts_[0]; }
    int32_t swapCount() const { return counts_[1]; }
    int32_t defuseCount() const { return counts_[2]; }
    int32_t searchCount() const { return counts_[3]; }

    void onDestroy() override;

  private:
    void showDoubled();

    std::function<void()> hideAction_;
    // Doublings left.
    int32_t x2Count_ = 1;
    // In the order change, swap, defuse, search.
    std::array<int32_t, 4> counts_{};
    OwedRewards owed_;
};

}  // namespace tess
