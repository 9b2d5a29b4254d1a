/*
 * Drives the daily reward popup inside a whole game scene: it opens a given day, taps the claim
 * buttons and checks the gold, the booster counts and the preference store afterwards. The fixture
 * holds a reference to the popup that turns false once the popup is gone, which is how the tests
 * notice its closing. A test must therefore call open before it presses a button or looks at the
 * day items or flying icons. Balances are read both live and from the store, so a reward that is
 * shown but not saved fails.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "anim/chase_component.h"
#include "reward_rig.h"
#include "ui/gold_coins.h"
#include "ui/play_ui.h"
#include "ui/popup_box_reward.h"
#include "ui/popup_daily.h"

namespace tess::flow_test {
namespace {

// Booster counts in the order change, swap, defuse, search.
using Boosters = std::array<int32_t, 4>;

// The inherited helpers are made public because the lambdas in the PressesCase table are not
// members, yet drive the fixture through frames and payVideo.
class DailyTest : public RewardFlowTest {
  public:
    using RewardFlowTest::cancelVideo;
    using RewardFlowTest::frames;
    using RewardFlowTest::payVideo;
    using RewardFlowTest::setRewardedReady;

    // The gold is stored before the launch so that the scene starts with it; the tests below count
    // from this 40.
    void SetUp() override {
        prefs->writeInt(keys::CURRENT_GOLD, 40);
        launchHome();
        addAds();
    }
    // The extra frame lets the new popup run one step before a test looks at it. onlyPopup throws
    // if the newest popup is of another kind, so the reference is not left on a wrong object.
    PopupDaily& open(int32_t day) {
        popups().showDailyReward(day);
        daily = &onlyPopup<PopupDaily>();
        frames(1);
        return *daily.get();
    }
    // Each press also runs the one frame that delivers the tap, so two presses in a row are two
    // frames apart in their effects.
    void press(std::string_view button) { tapOnPopup(*daily.get(), button); }
    bool buttonShown(std::string_view button) const {
        return child(daily->gameObject(), "Panel/" + std::string(button)).activeSelf();
    }
    GameObject& dayItem(int day) const {
        return child(daily->gameObject(), "Panel/Day" + std::to_string(day));
    }
    std::string countText(int day) const {
        return child(dayItem(day), "Count").getComponent<TextLabel>()->text;
    }
    // The live counts, which the tests compare as a rise from an earlier reading because a new
    // player may already own some.
    Boosters boosters() const {
        const PlayUI& ui = *game.playUi;
        return {ui.changeCount(), ui.swapCount(), ui.defuseCount(), ui.searchCount()};
    }
    Boosters savedBoosters() const {
        // A count never written reads as a new player's.
        return {prefs->readInt(keys::BOOSTER_CHANGE_COUNT, keys::BOOSTER_CHANGE_COUNT_DEFAULT),
                prefs->readInt(keys::BOOSTER_SWAP_COUNT, keys::BOOSTER_SWAP_COUNT_DEFAULT),
                prefs->readInt(keys::BOOSTER_DEFUSE_COUNT, keys::BOOSTER_DEFUSE_COUNT_DEFAULT),
                prefs->readInt(keys::BOOSTER_SEARCH_COUNT, keys::BOOSTER_SEARCH_COUNT_DEFAULT)};
    }
    // Icons still listed under the flyer node after being destroyed are skipped. The raw pointers
    // are good for the current frame at most, so callers fetch the list afresh after stepping.
    std::vector<GameObject*> flyers() const {
        std::vector<GameObject*> found;
        for (const auto& icon : child(daily->gameObject(), "Flyer").children()) {
            if (!icon->isDestroyed()) found.push_back(icon.get());
        }
        return found;
    }

    // Must be tested before use once time has passed, as the popup closes itself after paying.
    ComponentRef<PopupDaily> daily;
};

// The gold and boosters are the rises expected after any doubling, so day 3 doubled lists 6 swaps,
// not 3.
struct DayCase {
    const char* name;
    int32_t day;
    bool doubled;
    int32_t gold;
    Boosters boosters;
    // Seconds from the press to the popup's closing.
    double closesAfter;
};

class DailyClaim : public DailyTest, public ::testing::WithParamInterface<DayCase> {};

// Gold closes 1.5 s after its last coin sets off (14 coins later); boosters
// 2.1 s after their first; a doubled claim pays 0.5 s after the video.
TEST_P(DailyClaim, TodaysRewardIsPaidAsTheCalendarSaysAndThePopupClosesOnTime) {
    const DayCase& c = GetParam();
    open(c.day);
    EXPECT_TRUE(buttonShown("Claim"));
    EXPECT_TRUE(buttonShown("ClaimX2"));
    EXPECT_FALSE(buttonShown("JustClaim"));
    // Exactly one day carries the focus mark: the one that was opened.
    for (int day = 1; day <= 7; ++day) {
        EXPECT_EQ(child(dayItem(day), "Focus").activeSelf(), day == c.day) << day;
    }
    const std::array<const char*, 7> plain = {"50", "3", "3", "5", "5", "100", ""};
    // The labels show the undoubled amounts whichever day is open, since no claim has been made
    // yet.
    for (int day = 1; day <= 6; ++day) EXPECT_EQ(countText(day), plain[day - 1]) << day;

    const Boosters before = boosters();
    // Taken before the press, so the frame that delivers the tap counts towards the measured
    // times; the tolerance of two frames absorbs it.
    const double pressedAt = scene->time();
    double payFrom = 0;
    if (c.doubled) {
        setRewardedReady(true);
        press("ClaimX2");
        ASSERT_EQ(rewardedShows(), 1);
        payVideo();
        // The label doubles as soon as the video has paid, ahead of the delayed payout: day 4 goes
        // from 5 to 10.
        EXPECT_EQ(countText(c.day), std::to_string(2 * PopupDaily::getCount(c.day)));
        payFrom = PopupDaily::X2_CLAIM_DELAY;
    } else {
        press("Claim");
    }

    std::set<const GameObject*> launched;
    std::vector<double> launches;
    std::vector<int32_t> coins;
    int32_t goldBefore = gold();
    double closedAfter = -1;
    // The six-second limit ends the loop if the popup stays open. closedAfter is then still -1,
    // and the closing-time check below fails instead of the test hanging.
    while (closedAfter < 0 && scene->time() - pressedAt < 6) {
        // The popup may have closed in the frame just run, and flyers dereferences it.
        if (daily) {
            for (GameObject* icon : flyers()) {
                const ChaseComponent* chase = icon->getComponent<ChaseComponent>();
                // An icon counts as launched once its chase has a target. The insert succeeds just
                // once per icon, so later frames of the same flight add no second launch time.
                if (chase && chase->target() && launched.insert(icon).second) {
                    launches.push_back(scene->time() - pressedAt);
                    // Over the home screen too: the icons land on buttons the player sees.
                    EXPECT_TRUE(isShown(game.playUi->bottomButton)) << "the bar is hidden";
                }
            }
        }
        frames(1);
        // Notes every change of the balance, so the sum shows whether the steps add up to the
        // reward.
        if (gold() != goldBefore) coins.push_back(gold() - goldBefore);
        goldBefore = gold();
        if (!daily) closedAfter = scene->time() - pressedAt;
    }
    // Coins may still be in the air when the popup closes. This wait lets them land, and their
    // total goes in as one entry, so the sum of coins has meaning but the number of entries does
    // not.
    advance(1.5f);
    if (gold() != goldBefore) coins.push_back(gold() - goldBefore);

    EXPECT_NEAR(closedAfter, c.closesAfter, 2 * FRAME);
    EXPECT_EQ(gold(), 40 + c.gold);
    EXPECT_EQ(savedGold(), 40 + c.gold);
    EXPECT_EQ(std::accumulate(coins.begin(), coins.end(), 0), c.gold);
    // On booster days the gold is 0, which splits into no coins, so no coin sound may play either.
    EXPECT_EQ(soundCount("coin_up"), goldCoinValues(c.gold).size());
    Boosters rise = boosters();
    for (size_t i = 0; i < rise.size(); ++i) rise[i] -= before[i];
    EXPECT_EQ(rise, c.boosters);
    // The store has to agree with the live counts for all four boosters, not just the one that was
    // paid.
    EXPECT_EQ(savedBoosters(), boosters());
    // One icon flies per booster. Day 3 doubled launches six, at 0.5, 0.6 and so on up to 1.0 s
    // after the press; a gold day launches none.
    const int32_t icons = std::accumulate(c.boosters.begin(), c.boosters.end(), 0);
    ASSERT_EQ(launches.size(), static_cast<size_t>(icons));
    for (size_t k = 0; k < launches.size(); ++k) {
        EXPECT_NEAR(launches[k], payFrom + 0.1 * static_cast<double>(k), 2 * FRAME) << k;
    }
    EXPECT_EQ(soundCount("eat_star"), static_cast<size_t>(icons));
    // The bar was brought up over the home screen as the icons' target and has to be hidden again
    // afterwards.
    EXPECT_FALSE(game.playUi->bottomButton->activeSelf());
    EXPECT_TRUE(onHome());
    EXPECT_TRUE(openPopups().empty());
}

// Fifteen coins have 14 gaps of 0.07 s, so the last sets off at 0.98 s and the popup closes at
// 2.48 s, or at 2.98 s when doubled.
constexpr double GOLD_CLOSE = 14 * 0.07 + 1.5;
constexpr double BOOSTER_CLOSE = 2.1;

INSTANTIATE_TEST_SUITE_P(
    Days, DailyClaim,
    ::testing::Values(DayCase{"Day1", 1, false, 50, {}, GOLD_CLOSE},
                      DayCase{"Day1Doubled", 1, true, 100, {}, 0.5 + GOLD_CLOSE},
                      DayCase{"Day2", 2, false, 0, {3, 0, 0, 0}, BOOSTER_CLOSE},
                      DayCase{"Day3Doubled", 3, true, 0, {0, 6, 0, 0}, 0.5 + BOOSTER_CLOSE},
                      DayCase{"Day4Doubled", 4, true, 0, {0, 0, 10, 0}, 0.5 + BOOSTER_CLOSE},
                      DayCase{"Day5", 5, false, 0, {0, 0, 0, 5}, BOOSTER_CLOSE},
                      DayCase{"Day6", 6, false, 100, {}, GOLD_CLOSE},
                      DayCase{"Day6Doubled", 6, true, 200, {}, 0.5 + GOLD_CLOSE}),
    [](const auto& info) { return std::string(info.param.name); });

// Day seven offers neither the plain nor the doubled claim. Its single button closes the daily
// popup and opens a chest popup in its place, and that chest pays the boosters.
TEST_F(DailyTest, DaySevenOpensTheChestOfFourOfEachAndTheChestLeadsHome) {
    open(7);
    EXPECT_FALSE(buttonShown("Claim"));
    EXPECT_FALSE(buttonShown("ClaimX2"));
    EXPECT_TRUE(buttonShown("JustClaim"));
    EXPECT_TRUE(child(dayItem(7), "Focus").activeSelf());
    press("JustClaim");
    frames(1);
    EXPECT_FALSE(daily);
    PopupBoxReward& chest = onlyPopup<PopupBoxReward>();
    EXPECT_EQ(chest.changeCount(), 4);
    EXPECT_EQ(chest.swapCount(), 4);
    EXPECT_EQ(chest.defuseCount(), 4);
    EXPECT_EQ(chest.searchCount(), 4);
    EXPECT_TRUE(isShown(game.playUi->bottomButton)) << "the icons' targets, over the home screen";
    // Read after the chest has opened and before its Claim, so the rise measures what that button
    // pays.
    const Boosters before = boosters();
    tapOnPopup(chest, "Claim");
    advance(3);
    EXPECT_TRUE(openPopups().empty());
    EXPECT_TRUE(onHome());
    EXPECT_FALSE(isShown(game.playUi->bottomButton));
    Boosters rise = boosters();
    for (size_t i = 0; i < rise.size(); ++i) rise[i] -= before[i];
    EXPECT_EQ(rise, (Boosters{4, 4, 4, 4}));
}

// The gold is the total rise after the whole sequence of presses, starting from day 1, which pays
// 50 plain and 100 doubled.
struct PressesCase {
    const char* name;
    std::function<void(DailyTest&)> press;
    int32_t gold;
};

class DailyPresses : public DailyTest, public ::testing::WithParamInterface<PressesCase> {};

TEST_P(DailyPresses, TheDayPaysOnce) {
    setRewardedReady(true);
    open(1);
    GetParam().press(*this);
    // Longer than the slowest gold claim, which closes after 2.98 s, so a second payment would
    // have landed by now.
    advance(5);
    EXPECT_EQ(gold(), 40 + GetParam().gold);
    EXPECT_EQ(savedGold(), 40 + GetParam().gold);
    EXPECT_TRUE(openPopups().empty());
}

// The first claim to take effect settles the day. In the second case the video is still running
// when the plain claim pays 50, and its later reward adds nothing; in the third, a repeated reward
// report and a late Claim leave the total at 100.
INSTANTIATE_TEST_SUITE_P(Presses, DailyPresses,
                         ::testing::Values(PressesCase{"ClaimTwice",
                                                       [](DailyTest& t) {
                                                           t.press("Claim");
                                                           t.frames(2);
                                                           t.press("Claim");
                                                           t.press("ClaimX2");
                                                       },
                                                       50},
                                           PressesCase{"VideoRewardAfterThePlainClaim",
                                                       [](DailyTest& t) {
                                                           t.press("ClaimX2");
                                                           t.press("Claim");
                                                           t.payVideo();
                                                       },
                                                       50},
                                           PressesCase{"DoubledThenClaim",
                                                       [](DailyTest& t) {
                                                           t.press("ClaimX2");
                                                           t.payVideo();
                                                           t.payVideo();
                                                           t.press("Claim");
                                                       },
                                                       100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyTest, AVideoThatFailsOrIsClosedEarlyLeavesBothClaimsWorking) {
    open(2);
    press("ClaimX2");  // no video ready
    setRewardedReady(true);
    press("ClaimX2");
    // The press made without a ready video must not count as a show, so the total is one.
    ASSERT_EQ(rewardedShows(), 1);
    cancelVideo();
    // A full second outlasts the 0.5 s delay of a doubled claim, so a payout started by the
    // cancelled video would show up in the checks below.
    advance(1);
    EXPECT_FALSE(daily->preventClick());
    EXPECT_EQ(daily->x(), 1);
    EXPECT_EQ(countText(2), "3");
    const int32_t before = game.playUi->changeCount();
    press("Claim");
    advance(3);
    EXPECT_EQ(game.playUi->changeCount(), before + 3);
}

struct GoneEarlyCase {
    const char* name;
    int32_t day;
    int32_t gold;
    int32_t swaps;
};

class DailyGoneEarly : public DailyTest, public ::testing::WithParamInterface<GoneEarlyCase> {};

// The reward is owed from the moment the video pays, not from the moment the popup hands it out.
TEST_P(DailyGoneEarly, AWatchedVideoPaysTheDoubledDayEvenWhenThePopupGoesBeforeTheClaim) {
    const int32_t swapsBefore = game.playUi->swapCount();
    open(GetParam().day);
    setRewardedReady(true);
    press("ClaimX2");
    payVideo();
    // Two frames are about 0.03 s, well inside the 0.5 s wait, so the popup is destroyed with the
    // claim still pending.
    frames(2);
    daily->gameObject().destroy();
    frames(1);
    advance(3);
    EXPECT_EQ(gold(), 40 + GetParam().gold);
    EXPECT_EQ(savedGold(), 40 + GetParam().gold);
    EXPECT_EQ(game.playUi->swapCount(), swapsBefore + GetParam().swaps);
    EXPECT_EQ(prefs->readInt(keys::BOOSTER_SWAP_COUNT, keys::BOOSTER_SWAP_COUNT_DEFAULT),
              swapsBefore + GetParam().swaps);
}

INSTANTIATE_TEST_SUITE_P(Days, DailyGoneEarly,
                         ::testing::Values(GoneEarlyCase{"Gold", 1, 100, 0},
                                           GoneEarlyCase{"Boosters", 3, 0, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// Delivery must not depend on the flight: with the chase switched off no icon can reach its
// button, yet all five boosters are credited and saved.
TEST_F(DailyTest, BoostersWhoseIconsNeverLandAreDeliveredAllTheSame) {
    open(4);
    const int32_t before = game.playUi->defuseCount();
    press("Claim");
    for (GameObject* icon : flyers()) icon->getComponent<ChaseComponent>()->setEnabled(false);
    frames(1);
    // Repeated after a frame to catch icons that were added or switched on since the first pass.
    for (GameObject* icon : flyers()) icon->getComponent<ChaseComponent>()->setEnabled(false);
    advance(3);
    EXPECT_EQ(game.playUi->defuseCount(), before + 5);
    // The fallback of -1 makes a count that was not written fail, where the usual default could
    // hide it.
    EXPECT_EQ(prefs->readInt(keys::BOOSTER_DEFUSE_COUNT, -1), before + 5);
}

}  // namespace
}  // namespace tess::flow_test
