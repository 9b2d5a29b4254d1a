/*
 * Drives the ad manager through launches and returns from the background, and counts how often the
 * scripted app-open ad is shown. Game time moves in frames of 1/60 s and bounds the launch wait,
 * while the wall clock, moved by hand, measures the time away. Store and clock outlive a launch,
 * but the ad manager and its networks do not, so set-up has to follow the launch it is meant for.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ads/ads_manager.h"
#include "ads_rig.h"
#include "engine/log.h"
#include "state/pref_keys.h"

namespace tess {
namespace {

using ads_test::AdsRig;

// The first launch is over; the next one opens with the launch wait.
class LaunchOpenAdTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The first launch writes 0 over the first-install mark in the shared store, so the second
        // is an ordinary one. Set-up comes last because launch replaces the ad manager.
        rig.launch();
        rig.launch();
        rig.setUpAll(AdsManager::ADS_YANDEX);
    }
    ads_test::ScriptedOpenAd& openAd() { return *rig.networks->openAd; }
    AdsRig rig;
};

TEST(FirstLaunchOpenAdTest, TheFirstLaunchNeverOpensWithAnAdAndClearsTheMark) {
    AdsRig rig;
    rig.launch();
    EXPECT_EQ(rig.prefs->readInt(keys::FIRST_INSTALL, keys::FIRST_INSTALL_DEFAULT), 0);
    rig.setUpAll(AdsManager::ADS_ADMOB);
    rig.networks->openAd->ready = true;
    rig.runUntil(6);
    EXPECT_EQ(rig.networks->openAd->shows, 0);
}

TEST(FirstLaunchOpenAdTest, TheMarkIsWrittenWithoutAFlushOfItsOwn) {
    AdsRig rig;
    const int flushes = rig.prefs->flushCount();
    rig.launch();
    EXPECT_TRUE(rig.prefs->hasKey(keys::FIRST_INSTALL));
    EXPECT_EQ(rig.prefs->flushCount(), flushes);
}

TEST_F(LaunchOpenAdTest, AnAdReadyWithinFiveSecondsOfStartIsShown) {
    // 4.7 s is frame 282 and 5 s is frame 300, so the ad has 18 frames in which to be noticed.
    rig.runUntil(4.7);
    openAd().ready = true;
    rig.runUntil(5);
    EXPECT_EQ(openAd().shows, 1);
}

TEST_F(LaunchOpenAdTest, TheLaunchWaitShowsAtMostOneAd) {
    rig.runUntil(1);
    openAd().ready = true;
    rig.runUntil(1.5);
    ASSERT_EQ(openAd().shows, 1);
    // Set again at 1.5 s, well inside the five seconds, so only the one-ad limit can hold back a
    // second show.
    openAd().ready = true;
    rig.runUntil(4.5);
    EXPECT_EQ(openAd().shows, 1);
}

TEST_F(LaunchOpenAdTest, AnAdReadyOnlyAfterFiveSecondsIsNotShown) {
    rig.runUntil(5.1);
    openAd().ready = true;
    rig.runUntil(10);
    EXPECT_EQ(openAd().shows, 0);
}

TEST_F(LaunchOpenAdTest, AnExplicitWaitRunsForItsOwnTime) {
    rig.runUntil(6);
    rig.ads->waitShowAOA(2);
    rig.runUntil(7.5);
    // The wait asked for at 6 s lasts until 8 s; an ad ready at 7.5 s falls inside it, though long
    // after the launch wait.
    openAd().ready = true;
    rig.runUntil(7.9);
    EXPECT_EQ(openAd().shows, 1);
}

TEST(AdsClockTest, CurrentTimeIsTheClocksEpochSecondsIn32Bits) {
    ManualClock clock(ads_test::MAY_4_EVENING);
    EXPECT_EQ(AdsManager::CurrentTime(clock), 1777919400);
    // Past January 2038 the stamp wraps as the saved stamps do.
    clock.set(int64_t{1} << 31);
    // 2^31 is one more than the largest int32_t and wraps to the smallest; 2^32 + 7 keeps only its
    // low 32 bits, 7.
    EXPECT_EQ(AdsManager::CurrentTime(clock), std::numeric_limits<int32_t>::min());
    clock.set((int64_t{1} << 32) + 7);
    EXPECT_EQ(AdsManager::CurrentTime(clock), 7);

    AdsRig rig;
    rig.clock->set((int64_t{1} << 32) + 7);
    rig.launch();
    EXPECT_EQ(rig.ads->getCurrentTimeStamp(), 7);
}

// ---- Return from the background ----

struct ReturnCase {
    const char* name;
    int64_t awaySeconds;
    bool shown;
};

class ReturnOpenAdTest : public LaunchOpenAdTest,
                         public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnOpenAdTest, AnAdShowsOnlyAfterTwentySecondsAway) {
    const ReturnCase& c = GetParam();
    rig.runUntil(10);  // the launch wait is over
    openAd().ready = true;
    // The step delivers the queued pause before the wall clock moves, so the whole jump counts as
    // time away: 19 s falls short, 20 s is enough.
    rig.scene->queuePause(true);
    rig.step();
    rig.clock->advance(c.awaySeconds);
    LogCapture log;
    rig.scene->queuePause(false);
    rig.step();
    EXPECT_EQ(openAd().shows, c.shown ? 1 : 0);
    EXPECT_TRUE(log.contains("abc App live after " + std::to_string(c.awaySeconds)));
}

INSTANTIATE_TEST_SUITE_P(Away, ReturnOpenAdTest,
                         ::testing::Values(ReturnCase{"Nineteen", 19, false},
                                           ReturnCase{"Twenty", 20, true},
                                           ReturnCase{"AnHour", 3600, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaunchOpenAdTest, AReturnWithoutAPrecedingBackgroundShowsNothing) {
    rig.runUntil(10);
    openAd().ready = true;
    rig.clock->advance(100);
    rig.scene->queuePause(false);
    rig.step();
    EXPECT_EQ(openAd().shows, 0);

    // Nor does a second return after one that was counted.
    rig.scene->queuePause(true);
    rig.step();
    rig.clock->advance(5);
    rig.scene->queuePause(false);
    rig.step();
    // Measured from the old pause this return would come after 105 s, far above the 20 s limit;
    // showing nothing proves that the 5 s return used the pause up.
    rig.clock->advance(100);
    rig.scene->queuePause(false);
    rig.step();
    EXPECT_EQ(openAd().shows, 0);
}

TEST_F(LaunchOpenAdTest, AReturnWithNoAdReadyShowsNothing) {
    rig.runUntil(10);
    rig.scene->queuePause(true);
    rig.step();
    rig.clock->advance(60);
    rig.scene->queuePause(false);
    rig.step();
    EXPECT_EQ(openAd().shows, 0);
    EXPECT_FALSE(rig.ads->canShowOpenAd());
}

}  // namespace
}  // namespace tess
