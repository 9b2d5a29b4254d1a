/*
 * Checks the home screen's offers, daily reward and stage header by moving a manual clock and
 * reading back stored stamps, active flags and opened popups. The usual path is that an action or
 * a first check stamps the current time in the prefs, the clock moves, and updateAll or
 * checkDailyReward measures the gap. Free spin and free gold need a gap strictly longer than their
 * interval, while the daily reward is due at exactly its own. The first daily check only stores a
 * check point, so a test of a later day must make that call first or write a stamp itself.
 */
#include "economy/home_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "economy/play_config.h"
#include "engine/log.h"
#include "home_rig.h"
#include "state/pref_keys.h"
#include "ui/ui_manager.h"

namespace tess {
namespace {

using economy_test::HomeRig;
using economy_test::MARCH_2_MORNING;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// In seconds: 86400, as the logged gap of 86399 one second before the reward shows.
constexpr int32_t DAY = HomeManager::DAILY_REWARD_INTERVAL;

class HomeManagerTest : public ::testing::Test {
  protected:
    // The fallback tells a missing key from a stored one. Tests of the daily index pass -1,
    // because 0 is a real index there.
    int32_t stored(std::string_view key, int32_t fallback) const {
        return rig.prefs->readInt(key, fallback);
    }
    HomeRig rig;
};

// ---- Fresh install ----

TEST_F(HomeManagerTest, FreshInstallOffersBothFreebiesAndOnlySetsTheDailyCheckPoint) {
    LogCapture log;
    // All are hidden first, so the checks below prove that updateAll switched them on and not that
    // they started on.
    rig.noads->setActive(false);
    rig.unlimitTime->setActive(false);
    rig.spinBadge->setActive(false);
    rig.freeGold->setActive(false);

    rig.home->updateAll();

    EXPECT_TRUE(rig.noads->activeSelf());
    EXPECT_TRUE(rig.unlimitTime->activeSelf());
    EXPECT_TRUE(rig.spinBadge->activeSelf());
    EXPECT_TRUE(rig.spin->activeSelf());
    EXPECT_TRUE(rig.freeGold->activeSelf());
    EXPECT_THAT(rig.dailyDays(), IsEmpty());
    // The first check has no earlier stamp to measure from, so it stores the present time and
    // opens nothing. The index key stays absent until a reward falls due.
    EXPECT_EQ(stored(keys::LAST_DAILY_REWARD, 0), static_cast<int32_t>(MARCH_2_MORNING));
    EXPECT_FALSE(rig.prefs->hasKey(keys::LAST_DAILY_REWARD_INDEX));
    EXPECT_THAT(log.lines(), ElementsAre("checkDailyReward", "checkDailyReward first checkpoint"));
    EXPECT_EQ(rig.scene->instance<HomeManager>(), rig.home);
}

TEST_F(HomeManagerTest, AHomeScreenWithoutItsButtonsStillKeepsTheDailyTimer) {
    rig.home->buttonNoads = {};
    rig.home->buttonSpin = {};
    rig.home->buttonFreeGold = {};
    rig.freeGold->destroy();  // a reference to a destroyed button reads as none
    rig.home->buttonUnlimitTime = {};
    rig.home->updateAll();
    // The daily stamp shows that updateAll got past every missing button and still ran the daily
    // check.
    EXPECT_EQ(stored(keys::LAST_DAILY_REWARD, 0), static_cast<int32_t>(MARCH_2_MORNING));
}

TEST_F(HomeManagerTest, ShowingTheHomeScreenRefreshesItsOffers) {
    UIManager& ui = rig.scene->createObject("UIManager").addComponent<UIManager>();
    ui.home = &rig.home->gameObject();
    // Using the spin now makes the offer unavailable, and the badge is then forced on. Only a
    // refresh through showHome can turn it off again.
    rig.home->onFreeSpin();
    rig.spinBadge->setActive(true);

    ui.showHome();

    EXPECT_FALSE(rig.spinBadge->activeSelf());
    EXPECT_TRUE(rig.freeGold->activeSelf());
    EXPECT_EQ(stored(keys::LAST_DAILY_REWARD, 0), static_cast<int32_t>(MARCH_2_MORNING));
}

// ---- Free spin and free gold ----

struct OfferCase {
    const char* name;
    bool spin;  // the spin offer, else free gold
    // Seconds between using the offer and looking again; negative means the clock was set back.
    int64_t elapsed;
    bool offered;
};

class OfferTimerTest : public HomeManagerTest, public ::testing::WithParamInterface<OfferCase> {};

// Takes one offer, moves the clock by the case's gap and refreshes. A gap equal to the interval is
// still too short and one second more is enough. A negative gap such as -100 is also below the
// interval, so setting the clock back gives nothing.
TEST_P(OfferTimerTest, AnOfferReturnsOnlyOnceItsIntervalIsStrictlyExceeded) {
    const OfferCase& c = GetParam();
    // Read before the use, so that the check after it proves exactly one flush per claimed offer.
    const int32_t flushes = rig.prefs->flushCount();
    if (c.spin) {
        rig.home->onFreeSpin();
    } else {
        rig.home->onFreeGold();
    }
    EXPECT_EQ(rig.prefs->flushCount(), flushes + 1);
    EXPECT_EQ(stored(c.spin ? keys::LAST_FREE_SPIN : keys::LAST_FREE_GOLD, 0),
              static_cast<int32_t>(MARCH_2_MORNING));

    rig.clock->advance(c.elapsed);
    rig.home->updateAll();

    EXPECT_EQ(c.spin ? rig.home->hasSpinFree() : rig.home->hasFreeGold(), c.offered);
    // The spin badge is a child; free gold shows or hides its whole button.
    EXPECT_EQ((c.spin ? rig.spinBadge : rig.freeGold)->activeSelf(), c.offered);
    // Only the badge follows the spin offer; the spin button itself stays visible in both
    // outcomes.
    EXPECT_TRUE(rig.spin->activeSelf());
    // The other offer was never used, so it stays on.
    EXPECT_TRUE((c.spin ? rig.freeGold : rig.spinBadge)->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, OfferTimerTest,
    ::testing::Values(
        OfferCase{"SpinRightAfter", true, 0, false},
        OfferCase{"SpinAtExactly12h", true, PlayConfig::FREE_SPIN_INTERVAL, false},
        OfferCase{"SpinOneSecondPast12h", true, PlayConfig::FREE_SPIN_INTERVAL + 1, true},
        OfferCase{"GoldAtExactly5h", false, PlayConfig::FREE_GOLD_INTERVAL, false},
        OfferCase{"GoldOneSecondPast5h", false, PlayConfig::FREE_GOLD_INTERVAL + 1, true},
        OfferCase{"SpinWithTheClockSetBack", true, -100, false},
        OfferCase{"GoldWithTheClockSetBack", false, -100, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- 32-bit time stamps ----

// 2038-01-19 03:14:07 UTC, the last second a signed 32-bit stamp holds.
constexpr int64_t LAST_32BIT_SECOND = std::numeric_limits<int32_t>::max();

// The first use is stamped 100 seconds before the 32-bit limit, and the clock then runs past it.
// The offer must still return one second after the interval, and the second use must store a stamp
// that has wrapped to a negative number.
TEST_F(HomeManagerTest, StampsAreTruncatedTo32BitsAndGapsAcrossTheWrapStayShort) {
    rig.clock->set(LAST_32BIT_SECOND - 100);
    rig.home->onFreeSpin();
    rig.clock->advance(PlayConfig::FREE_SPIN_INTERVAL);
    EXPECT_FALSE(rig.home->hasSpinFree());
    rig.clock->advance(1);
    EXPECT_TRUE(rig.home->hasSpinFree());

    rig.home->onFreeSpin();
    // The 64-bit time less 2^32 is what remains after the cast to int32_t.
    EXPECT_EQ(stored(keys::LAST_FREE_SPIN, 0),
              static_cast<int32_t>(LAST_32BIT_SECOND - 100 + PlayConfig::FREE_SPIN_INTERVAL + 1 -
                                   (int64_t{1} << 32)));
    // The gap is 0 here. Subtracting the wrapped stamp from the 64-bit time would give 4294967296
    // instead, which would offer the spin again at once.
    EXPECT_FALSE(rig.home->hasSpinFree());
}

// The check point is 2147483637. A day later the time truncates to -2147397259, and the difference
// of the two, taken modulo 2^32, is 86400 again, so the reward is due.
TEST_F(HomeManagerTest, DailyGapIsTakenIn32BitsAcrossTheWrap) {
    rig.clock->set(LAST_32BIT_SECOND - 10);
    rig.home->checkDailyReward();
    rig.clock->advance(DAY);
    rig.home->checkDailyReward();
    EXPECT_THAT(rig.dailyDays(), ElementsAre(1));
}

// ---- Daily reward ----

TEST_F(HomeManagerTest, DailyRewardOpensExactly24HoursAfterTheCheckPoint) {
    rig.home->updateAll();
    const int32_t checkPoint = stored(keys::LAST_DAILY_REWARD, 0);

    // Started after the first check, so its check point lines are not among those compared below.
    LogCapture log;
    rig.clock->advance(DAY - 1);
    rig.home->updateAll();
    EXPECT_THAT(rig.dailyDays(), IsEmpty());
    // A check that comes too early leaves the stamp alone. Moving it would push the reward back at
    // each visit to the home screen.
    EXPECT_EQ(stored(keys::LAST_DAILY_REWARD, 0), checkPoint);
    EXPECT_THAT(log.lines(), ElementsAre("checkDailyReward", "checkDailyReward time 86399"));

    log.clear();
    const int32_t flushes = rig.prefs->flushCount();
    rig.clock->advance(1);
    rig.home->updateAll();
    // The popup shows day 1 while the log and the store hold index 0: the shown day counts from
    // one, the index from zero.
    EXPECT_THAT(rig.dailyDays(), ElementsAre(1));
    EXPECT_THAT(log.lines(), ElementsAre("checkDailyReward", "checkDailyReward day 0"));
    // The stamp moves to the moment of opening, which here is exactly one day after the check
    // point.
    EXPECT_EQ(stored(keys::LAST_DAILY_REWARD, 0), checkPoint + DAY);
    EXPECT_EQ(stored(keys::LAST_DAILY_REWARD_INDEX, -1), 0);
    EXPECT_GT(rig.prefs->flushCount(), flushes);
}

TEST_F(HomeManagerTest, TheNextDayCountsFromTheOpeningAndMissedDaysChangeNothing) {
    rig.home->checkDailyReward();
    // Ten missed days still yield a single reward, and the stamp jumps to now. Had it moved on by
    // one day only, the check an hour later would find another day due.
    rig.clock->advance(10 * DAY + 5);
    rig.home->checkDailyReward();
    // Back on the home screen an hour later: nothing more today.
    rig.clock->advance(3600);
    rig.home->checkDailyReward();
    EXPECT_THAT(rig.dailyDays(), ElementsAre(1));
    // 24 h after the opening, not after the first check point.
    rig.clock->advance(DAY - 3600 - 1);
    // The gap since the opening is 3600 + (86400 - 3600 - 1) = 86399, one second short.
    rig.home->checkDailyReward();
    EXPECT_THAT(rig.dailyDays(), ElementsAre(1));
    rig.clock->advance(1);
    rig.home->checkDailyReward();
    EXPECT_THAT(rig.dailyDays(), ElementsAre(1, 2));
}

TEST_F(HomeManagerTest, TheDueDayIsAnnouncedAndStampedWhoeverListens) {
    rig.home->checkDailyReward();
    std::vector<int32_t> due;
    // Takes the place of the listener that opens the popup in the rig, so the day reaches this
    // list and no popup appears.
    rig.home->onDailyRewardDue = [&](int32_t day) { due.push_back(day); };
    rig.clock->advance(DAY);
    rig.home->checkDailyReward();
    EXPECT_THAT(due, ElementsAre(1));
    EXPECT_THAT(rig.dailyDays(), IsEmpty()) << "the popup is the listener's to open";

    // With no listener the day still counts: the index goes from 0 to 1 and the list keeps its
    // single entry.
    rig.home->onDailyRewardDue = nullptr;
    rig.clock->advance(DAY);
    rig.home->checkDailyReward();
    EXPECT_EQ(stored(keys::LAST_DAILY_REWARD_INDEX, -1), 1);
    EXPECT_THAT(due, ElementsAre(1));
}

// The gap becomes -86400, which is below the interval, so it reads as too early and not as due.
TEST_F(HomeManagerTest, ClockSetBackKeepsTheDailyRewardAway) {
    rig.home->checkDailyReward();
    rig.clock->advance(-DAY);
    LogCapture log;
    rig.home->checkDailyReward();
    EXPECT_THAT(rig.dailyDays(), IsEmpty());
    EXPECT_TRUE(log.contains("checkDailyReward time -86400"));
}

// One step of the cycle: the index in the store, the day the popup must show, and the index stored
// afterwards. The next index is the stored one plus one, and the day is its remainder by seven
// plus one. From 100 it goes to 101, and 101 = 14 * 7 + 3 gives day 4.
struct CycleCase {
    int32_t storedIndex;
    int32_t day;
    int32_t nextIndex;
};

class DailyCycleTest : public HomeManagerTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(DailyCycleTest, TheIndexGrowsAndTheDayRunsOneToSevenAgain) {
    const CycleCase& c = GetParam();
    // A stamp exactly one day old makes the very first check due, so no earlier check is needed.
    rig.prefs->writeInt(keys::LAST_DAILY_REWARD, static_cast<int32_t>(MARCH_2_MORNING - DAY));
    rig.prefs->writeInt(keys::LAST_DAILY_REWARD_INDEX, c.storedIndex);
    rig.home->checkDailyReward();
    EXPECT_THAT(rig.dailyDays(), ElementsAre(c.day));
    EXPECT_EQ(stored(keys::LAST_DAILY_REWARD_INDEX, -1), c.nextIndex);
}

// Covers the step into day 7, the return to day 1, and extreme stored values. From -9 the next
// index is -8, whose non-negative remainder is 6, hence day 7. The largest int32_t stays where it
// is instead of overflowing, and its own remainder of 1 gives day 2.
INSTANTIATE_TEST_SUITE_P(Days, DailyCycleTest,
                         ::testing::Values(CycleCase{5, 7, 6}, CycleCase{6, 1, 7},
                                           CycleCase{13, 1, 14}, CycleCase{100, 4, 101},
                                           // Stored values are used as they are.
                                           CycleCase{-9, 7, -8},
                                           CycleCase{std::numeric_limits<int32_t>::max(), 2,
                                                     std::numeric_limits<int32_t>::max()}),
                         [](const auto& info) {
                             const int32_t stored = info.param.storedIndex;
                             // GoogleTest names cannot hold a minus sign, so it is spelled out.
                             // The value is widened before negation because the smallest int32_t
                             // has no positive counterpart in 32 bits.
                             return (stored < 0 ? "StoredMinus" : "Stored") +
                                    std::to_string(stored < 0 ? -int64_t{stored} : stored);
                         });

// ---- Stage header ----

class FakeStageCatalog final : public StageCatalog {
  public:
    // Mutable because the query that records it is const. It stays -1 as long as nobody asks,
    // which lets a test prove that no lookup took place.
    mutable int32_t askedLevel = -1;
    StagePosition getCurrentStage(int32_t unlockedLevel) const override {
        askedLevel = unlockedLevel;
        // The same position for every level, so the header text depends on how the fields are
        // passed on and not on a level table.
        return {2, 5, 30};
    }
    std::string getStageName(int32_t stage) const override {
        return "Stage " + std::to_string(stage);
    }
    std::string getStageSkin(int32_t stage) const override {
        return "skin" + std::to_string(stage);
    }
};

// Being a Component as well, it lives on a scene object and can be destroyed with it.
class FakeStageHeader final : public Component, public HomeStageHeader {
  public:
    std::string shown;
    void setHomeData(const std::string& name, const std::string& skin, int32_t progressLevel,
                     int32_t totalLevel) override {
        // Joins all four arguments, so one comparison also catches swapped ones.
        shown = name + "|" + skin + "|" + std::to_string(progressLevel) + "/" +
                std::to_string(totalLevel);
    }
};

TEST_F(HomeManagerTest, StageHeaderShowsTheStageOfTheUnlockedLevel) {
    auto catalog = std::make_shared<FakeStageCatalog>();
    FakeStageHeader& header = rig.scene->createObject("HomeStage").addComponent<FakeStageHeader>();
    rig.home->stageCatalog = catalog;
    rig.home->setHomeStage(&header);
    rig.prefs->writeInt(keys::LEVEL_UNLOCKED, 37);

    rig.home->updateAll();

    EXPECT_EQ(catalog->askedLevel, 37);
    EXPECT_EQ(header.shown, "Stage 2|skin2|5/30");
}

TEST_F(HomeManagerTest, StageHeaderReadsAFreshPlayerAndABrokenSaveAsTheFirstLevel) {
    auto catalog = std::make_shared<FakeStageCatalog>();
    FakeStageHeader& header = rig.scene->createObject("HomeStage").addComponent<FakeStageHeader>();
    rig.home->stageCatalog = catalog;
    rig.home->setHomeStage(&header);
    rig.home->updateAll();
    // No level is stored yet, and the catalog must still be asked for level 1 and not 0.
    EXPECT_EQ(catalog->askedLevel, 1);
    rig.prefs->writeInt(keys::LEVEL_UNLOCKED, -4);
    rig.home->updateAll();
    EXPECT_EQ(catalog->askedLevel, 1);
}

TEST_F(HomeManagerTest, ADestroyedStageHeaderIsSkipped) {
    auto catalog = std::make_shared<FakeStageCatalog>();
    GameObject& headerObject = rig.scene->createObject("HomeStage");
    rig.home->stageCatalog = catalog;
    rig.home->setHomeStage(&headerObject.addComponent<FakeStageHeader>());
    headerObject.destroy();
    rig.scene->step(HomeRig::DT);

    rig.home->updateAll();

    // The catalog was never asked, so the lookup is skipped along with the missing header, while
    // the daily check still runs.
    EXPECT_EQ(catalog->askedLevel, -1);
    EXPECT_EQ(stored(keys::LAST_DAILY_REWARD, 0), static_cast<int32_t>(MARCH_2_MORNING));
}

}  // namespace
}  // namespace tess
