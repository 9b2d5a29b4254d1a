// The seven-day reward calendar. It shows every day of the cycle with today
// highlighted and gives today's reward: gold on days 1 and 6, a pack of one
// booster on days 2 to 5 (each doubled for a video), a chest on day 7. Gold
// flies to the counter as coins, boosters one by one to their buttons, and
// the chest opens the chest popup. A claim pays once; boosters paid for are
// delivered even when their icons never land. Relies on the scene's
// UIManager, PlayUI, PopupManager, AdsManager and AudioManager.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object_ref.h"
#include "engine/prefs_store.h"
#include "ui/daily_reward_popup.h"
#include "ui/owed_rewards.h"

namespace tess {

class PopupDaily final : public DailyRewardPopup {
  public:
    // Reward kinds.
    static constexpr int32_t TYPE_GOLD = 1;
    static constexpr int32_t TYPE_CHANGE = 2;
    static constexpr int32_t TYPE_SWAP = 3;
    static constexpr int32_t TYPE_DEFUSE = 4;
    static constexpr int32_t TYPE_SEARCH = 5;
    static constexpr int32_t TYPE_CHEST = 6;
    static constexpr int32_t CHEST_DAY = 7;
    // Named children of each day item, and of the popup.
    static constexpr std::string_view FOCUS = "Focus";
    static constexpr std::string_view ICON = "Icon";
    static constexpr std::string_view COUNT = "Count";
    static constexpr std::string_view FLYER = "Flyer";
    static constexpr float X2_CLAIM_DELAY = 0.5f;
    static constexpr float ICON_INTERVAL = 0.1f;
    static constexpr float CLOSE_AFTER_LAST_COIN = 1.5f;
    static constexpr float CLOSE_AFTER_ICONS = 2;

    static int32_t getType(int32_t day);
    // The day's amount before any doubling; 0 for a day outside the cycle.
    static int32_t getCount(int32_t day);
    // Writes the day's reward (before any doubling) into the owed record.
    static void oweDay(PrefsStore& prefs, int32_t day);

    // Set in the scene: the seven day items, day 1 first.
    std::vector<ObjectRef> listDay;
    std::string sprGold, sprChange, sprSwap, sprDefuse, sprSearch;
    ObjectRef buttonClaimX2;
    // Day 7's claim.
    ObjectRef buttonJustClaim;
    // The plain claim beside the doubled one on days 1 to 6, so a player
    // without a video can still take the day's reward and leave.
    ObjectRef buttonClaim;

    void show(int32_t day) override;
    void clickClaim();
    void clickClaimX2();

    int32_t currentDay() const { return currentDay_; }
    int32_t x() const { return x_; }
    bool preventClick() const { return preventClick_; }

    void onDestroy() override;

  private:
    void display(int32_t day);
    void claimDoubled();
    void doClaim();
    void claimGold(int32_t amount);
    void claimBoosters(int32_t kind, int32_t count);
    void closeAfterBoosters();

    int32_t currentDay_ = 1;
    int32_t x_ = 1;
    bool preventClick_ = false;
    OwedRewards owed_;
};

}  // namespace tess
