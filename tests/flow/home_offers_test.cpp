// The home screen's offers and daily reward as a player meets them: saved
// timers, the scene's clock, and the way back to the home screen from a level.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "economy/play_config.h"
#include "flow_rig.h"
#include "ui/popup_daily.h"
#include "ui/popup_level_target.h"
#include "ui/popup_pause.h"

namespace tess::flow_test {
namespace {

// In seconds, like the saved stamps it is compared with. The cases below take the limit as
// inclusive: at DAY - 1 no popup opens, at exactly DAY it does.
constexpr int32_t DAY = HomeManager::DAILY_REWARD_INTERVAL;

class HomeOffers : public GameFlowTest {
  protected:
    // Narrowed to int32_t because the timers are saved as ints, so a stamp can be compared with or
    // computed from it directly.
    int32_t now() const { return static_cast<int32_t>(clock->nowUtcSeconds()); }
    GameObject& onHomeScreen(std::string_view path) const {
        return child(*game.uiManager->home.get(), path);
    }
    bool spinBadgeShown() const { return onHomeScreen("Spin/Notify").activeInHierarchy(); }
    bool freeGoldShown() const { return onHomeScreen("FreeGold").activeInHierarchy(); }

    // Into level 1 and back through the pause popup's home button.
    void playAndComeHome() {
        // The ASSERT at the end ends this helper only, not the calling test, which goes on with
        // its own checks after a failed return.
        tap("Play");
        tapOnPopup(onlyPopup<PopupLevelTarget>(), "Play");
        advance(0.5f);
        tap(child(game.playUi->gameObject(), "Top/Pause"));
        tapOnPopup(onlyPopup<PopupPause>(), "Home");
        frames(2);
        ASSERT_TRUE(onHome());
    }
    // The day the open daily reward popup was opened for; none when none is open.
    std::optional<int32_t> openDailyDay() const {
        for (Popup* popup : openPopups()) {
            if (const auto* daily = dynamic_cast<PopupDaily*>(popup)) return daily->currentDay();
        }
        // An empty optional never equals a day number, so comparing the result with 1 fails
        // cleanly when no daily popup is open.
        return std::nullopt;
    }
};

TEST_F(HomeOffers, AFreshInstallOffersTheFreeSpinAndFreeGoldAndOnlySetsTheDailyCheckPoint) {
    launchHome();
    EXPECT_TRUE(spinBadgeShown());
    EXPECT_TRUE(freeGoldShown());
    EXPECT_TRUE(onHomeScreen("Noads").activeInHierarchy());
    EXPECT_TRUE(onHomeScreen("UnlimitedTime").activeInHierarchy());
    EXPECT_TRUE(openPopups().empty());
    // The first launch starts the 24 hours instead of paying at once. The missing index is what
    // marks a reward that was never shown.
    EXPECT_EQ(prefs->readInt(keys::LAST_DAILY_REWARD), now());
    EXPECT_FALSE(prefs->hasKey(keys::LAST_DAILY_REWARD_INDEX));
    // Loading made the home screen's manager reachable by the popups that stamp its timers.
    EXPECT_EQ(scene->instance<HomeManager>(), game.homeManager);
}

struct DailyCase {
    const char* name;
    std::optional<int32_t> savedIndex;  // "lastDailyRewardIndex" before; none: never shown
    int32_t later;                      // seconds after the check point
    int32_t day;                        // the popup's day; 0: no popup
    int32_t index;                      // "lastDailyRewardIndex" after
};

class HomeDailyRewardTest : public HomeOffers, public ::testing::WithParamInterface<DailyCase> {};

TEST_P(HomeDailyRewardTest, ComingHomeOpensTheDailyRewardOnce24HoursHavePassed) {
    const DailyCase& c = GetParam();
    // Written before the launch so the home screen starts from it. Without a saved index the key
    // stays absent, as on a fresh install.
    if (c.savedIndex) prefs->writeInt(keys::LAST_DAILY_REWARD_INDEX, *c.savedIndex);
    launchHome();
    const int32_t checkPoint = now();
    clock->advance(c.later);
    playAndComeHome();

    // An early return must leave the stamp alone, or each visit home would push the reward further
    // away. When the popup opens, the stamp is renewed right then, before anything is claimed.
    if (c.day) {
        EXPECT_EQ(openDailyDay(), c.day);
        EXPECT_EQ(prefs->readInt(keys::LAST_DAILY_REWARD), now());
    } else {
        EXPECT_TRUE(openPopups().empty());
        EXPECT_EQ(prefs->readInt(keys::LAST_DAILY_REWARD), checkPoint);
    }
    EXPECT_EQ(prefs->readInt(keys::LAST_DAILY_REWARD_INDEX, keys::LAST_DAILY_REWARD_INDEX_DEFAULT),
              c.index);
}

// The saved index keeps counting while the day wraps after seven: from 6 it goes to 7, and 7 % 7 +
// 1 is day 1 again. With nothing saved it goes from -1 to 0, which is also day 1.
INSTANTIATE_TEST_SUITE_P(Days, HomeDailyRewardTest,
                         ::testing::Values(DailyCase{"OneSecondShort", std::nullopt, DAY - 1, 0,
                                                     -1},
                                           DailyCase{"ADayLater", std::nullopt, DAY, 1, 0},
                                           DailyCase{"AfterTheSeventhDay", 6, DAY, 1, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeOffers, ALaunchTheNextDayOpensTheDailyRewardOverTheHomeScreenAndOnlyOnce) {
    launchHome();
    clock->advance(DAY + 3600);
    launchPastLoading();
    ASSERT_TRUE(onHome());
    ASSERT_EQ(openDailyDay(), 1);

    tapOnPopup(*openPopups().front(), "Claim");
    advance(3);
    ASSERT_TRUE(openPopups().empty());
    // One second short of a day after the second launch. Counted from the first launch almost two
    // days have passed, so a stamp that was not renewed would open the popup again here.
    clock->advance(DAY - 1);
    playAndComeHome();
    EXPECT_TRUE(openPopups().empty());
}

struct OfferCase {
    const char* name;
    std::string_view key;
    int32_t elapsed;  // seconds since the saved stamp
    bool spinBadge;
    bool freeGold;
};

class HomeOfferTimerTest : public HomeOffers, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(HomeOfferTimerTest, TheOfferComesBackOnlyAfterItsIntervalHasFullyPassed) {
    const OfferCase& c = GetParam();
    // The stamp is set back from the present and saved before the launch, so the home screen finds
    // an offer that was last taken c.elapsed seconds ago.
    prefs->writeInt(c.key, now() - c.elapsed);
    launchHome();
    EXPECT_EQ(spinBadgeShown(), c.spinBadge);
    EXPECT_EQ(freeGoldShown(), c.freeGold);
}

constexpr int32_t SPIN = PlayConfig::FREE_SPIN_INTERVAL;
constexpr int32_t GOLD = PlayConfig::FREE_GOLD_INTERVAL;

// Unlike the daily reward, these limits are exclusive: at exactly the interval the offer is still
// away, one second later it is back. The offer whose key is not saved stays available, which shows
// that the two timers do not affect each other.
INSTANTIATE_TEST_SUITE_P(
    Timers, HomeOfferTimerTest,
    ::testing::Values(OfferCase{"SpinAtTwelveHours", keys::LAST_FREE_SPIN, SPIN, false, true},
                      OfferCase{"SpinJustPast", keys::LAST_FREE_SPIN, SPIN + 1, true, true},
                      OfferCase{"GoldAtFiveHours", keys::LAST_FREE_GOLD, GOLD, true, false},
                      OfferCase{"GoldJustPast", keys::LAST_FREE_GOLD, GOLD + 1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeOffers, ClaimedFreeGoldTakesItsButtonAwayUntilFiveHoursLater) {
    launchHome();
    // Claims directly, without popup or video. The trip through a level then brings the home
    // screen up anew, where the button's state is checked.
    game.homeManager->onFreeGold();
    playAndComeHome();
    EXPECT_FALSE(freeGoldShown());
    // A hidden button takes no taps.
    tap("FreeGold");
    EXPECT_TRUE(openPopups().empty());

    // The extra second is needed because the offer is still hidden at exactly GOLD seconds.
    clock->advance(GOLD + 1);
    playAndComeHome();
    EXPECT_TRUE(freeGoldShown());
    tap("FreeGold");
    EXPECT_EQ(titleOf(onlyPopup<Popup>()), "FREE GOLD");
}

}  // namespace
}  // namespace tess::flow_test
