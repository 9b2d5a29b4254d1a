/*
 * Checks when a request for an interstitial is let through, judged by the analytics events it
 * sends, the show count and the saved counters. A request first sends its call event, then
 * compares the gap since launch or the last show with the capping, sends the attempt event if the
 * gap is long enough, and shows only a ready ad. A rewarded success can restart the same gap,
 * depending on how it is reported. The later tests relaunch over one store, or run with no
 * networks at all.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "ads_rig.h"
#include "engine/log.h"
#include "state/pref_keys.h"

namespace tess {
namespace {

using ads_test::AdsRig;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The events stop where the request stopped: after the call when the capping refuses it, after the
// attempt when no ad is ready.
const std::vector<std::string> CALL_ONLY = {"h_ads_inter_call"};
const std::vector<std::string> NOT_READY = {"h_ads_inter_call", "h_ads_inter_attemp"};
const std::vector<std::string> SHOWN = {"h_ads_inter_call", "h_ads_inter_attemp",
                                        "h_ads_inter_show"};

class InterstitialTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.launch();
        rig.setUpAll(AdsManager::ADS_ADMOB);
        inter().ready = true;
    }
    ads_test::ScriptedInter& inter() { return *rig.networks->inter; }
    // The events of one request.
    std::vector<std::string> request() {
        // The list keeps growing over the launch, so the old size marks where this request begins;
        // the iterators are taken after the call because growth may move the elements.
        const size_t before = rig.events().size();
        rig.ads->showInterstitial("");
        return {rig.events().begin() + static_cast<std::ptrdiff_t>(before), rig.events().end()};
    }
    AdsRig rig;
};

struct CappingCase {
    const char* name;
    double seconds;  // game clock at the request
    bool shown;
};

class InterstitialCappingTest : public InterstitialTest,
                                public ::testing::WithParamInterface<CappingCase> {};

TEST_P(InterstitialCappingTest, NothingShowsUntilTheGapSinceLaunchExceeds35Seconds) {
    const CappingCase& c = GetParam();
    // 35 s is 2100 frames and 35.1 s is 2106; the gap must exceed the capping, so a gap equal to
    // it is still refused.
    rig.runUntil(c.seconds);
    const int flushes = rig.prefs->flushCount();

    const std::vector<std::string> events = request();

    EXPECT_EQ(events, c.shown ? SHOWN : CALL_ONLY);
    EXPECT_EQ(inter().shows, c.shown ? 1 : 0);
    EXPECT_EQ(rig.ads->interShowed(), c.shown ? 1 : 0);
    // The default of -1 tells a counter that was never written from one saved as 0.
    EXPECT_EQ(rig.prefs->readInt(keys::INTER_SHOWED, -1), c.shown ? 1 : -1);
    // The counter is flushed on its own; each analytics send flushes too.
    EXPECT_EQ(rig.prefs->flushCount() - flushes,
              static_cast<int>(events.size()) + (c.shown ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Boundaries, InterstitialCappingTest,
                         ::testing::Values(CappingCase{"AtLaunch", 0.1, false},
                                           CappingCase{"AtExactly35s", 35.0, false},
                                           CappingCase{"At35Point1s", 35.1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterstitialTest, EachShowRestartsTheGap) {
    rig.runUntil(40);
    ASSERT_EQ(request(), SHOWN);
    inter().ready = true;
    // The show at 40 s moves the boundary to 75 s, which is itself still refused; 75.1 s passes.
    rig.runUntil(75);
    EXPECT_EQ(request(), CALL_ONLY);
    rig.runUntil(75.1);
    EXPECT_EQ(request(), SHOWN);
    EXPECT_EQ(inter().shows, 2);
    EXPECT_EQ(rig.prefs->readInt(keys::INTER_SHOWED), 2);
}

TEST_F(InterstitialTest, NoReadyAdEndsTheRequestAfterTheAttempt) {
    inter().ready = false;
    rig.runUntil(40);
    EXPECT_EQ(request(), NOT_READY);
    EXPECT_FALSE(rig.ads->hasInterstitial());
    EXPECT_EQ(rig.ads->interShowed(), 0);
    EXPECT_FALSE(rig.prefs->hasKey(keys::INTER_SHOWED));
    // A failed attempt does not restart the gap.
    inter().ready = true;
    rig.step();
    EXPECT_EQ(request(), SHOWN);
}

TEST_F(InterstitialTest, RemoteCappingOfZeroStillStopsASecondRequestInTheSameFrame) {
    LogCapture log;
    rig.services.analyticManager->onRemoteConfig("inter_interval", "0");
    EXPECT_TRUE(log.contains("setTimeCappingInter 0"));
    rig.step();

    EXPECT_EQ(request(), SHOWN);
    inter().ready = true;
    EXPECT_EQ(request(), CALL_ONLY);
    // One frame makes the gap 1/60 s, which exceeds 0; within the same frame the gap is 0 and does
    // not.
    rig.step();
    EXPECT_EQ(request(), SHOWN);
}

// Below zero no gap holds one back: even the second request of a frame shows
// when an ad is ready.
TEST_F(InterstitialTest, ANegativeRemoteCappingIsAppliedAndLetsEveryRequestThrough) {
    rig.services.analyticManager->onRemoteConfig("inter_interval", "-20");
    EXPECT_EQ(rig.ads->timeCappingInter(), -20);
    rig.step();
    EXPECT_EQ(request(), SHOWN);
    inter().ready = true;
    // No step has run since the last show, so the gap is 0, and 0 exceeds -20.
    EXPECT_EQ(request(), SHOWN);
    EXPECT_EQ(inter().shows, 2);
}

TEST_F(InterstitialTest, RemoteCappingMovesTheBoundary) {
    rig.services.analyticManager->onRemoteConfig("inter_interval", "60");
    rig.runUntil(60);
    EXPECT_EQ(request(), CALL_ONLY);
    rig.runUntil(60.1);
    EXPECT_EQ(request(), SHOWN);
}

TEST_F(InterstitialTest, WaitShowInterstitialRequestsAfterItsDelay) {
    rig.runUntil(40);
    rig.ads->waitShowInterstitial(2);
    rig.runUntil(41.9);
    EXPECT_THAT(rig.events(), IsEmpty());
    rig.runUntil(42.1);
    EXPECT_EQ(rig.events(), SHOWN);
}

// ---- Rewarded successes and the gap ----

class InterstitialAfterRewardTest : public InterstitialTest {
  protected:
    void SetUp() override {
        InterstitialTest::SetUp();
        rig.networks->rewarded->ready = true;
        // At 100 s the gap since launch is far past 35 s, so a refusal after this can only come
        // from the reward.
        rig.runUntil(100);
        rig.ads->showRewardedVideoIfSuccess([this] { ++rewards; }, nullptr, "");
    }
    int rewards = 0;
};

TEST_F(InterstitialAfterRewardTest, ABridgeSuccessHoldsInterstitialsBackForTheCapping) {
    rig.ads->onRewardedVideo();
    rig.step();  // delivered on this frame, at 100 s + 1 frame
    ASSERT_EQ(rewards, 1);
    const double deliveredAt = rig.scene->time();

    // The gap runs from the frame of delivery, not from the report: delivered at frame 6001, a
    // request is refused at frame 8101 and let through at 8107.
    rig.runUntil(deliveredAt + 35);
    EXPECT_EQ(request(), CALL_ONLY);
    rig.runUntil(deliveredAt + 35.1);
    EXPECT_EQ(request(), SHOWN);
}

TEST_F(InterstitialAfterRewardTest, ASuccessReportedByTheAdapterDoesNot) {
    // The adapter's report runs the reward at once, with no step, and leaves the gap as it was, so
    // the next interstitial passes.
    rig.networks->rewarded->onAdRewarded();
    ASSERT_EQ(rewards, 1);
    rig.step();
    EXPECT_EQ(request(), SHOWN);
}

// ---- Counters across launches ----

TEST(AdCountersTest, ShowCountersArePersistedAndReadBackAtTheNextLaunch) {
    AdsRig rig;
    // Written before the launch because the manager reads its counters as it starts.
    rig.prefs->writeInt(keys::INTER_SHOWED, 5);
    rig.prefs->writeInt(keys::REWARD_SHOWED, 9);
    rig.launch();
    EXPECT_EQ(rig.ads->interShowed(), 5);
    EXPECT_EQ(rig.ads->rewardShowed(), 9);

    rig.setUpAll(AdsManager::ADS_MAX);
    rig.networks->inter->ready = true;
    rig.networks->rewarded->ready = true;
    rig.runUntil(36);
    rig.ads->showInterstitial("");
    rig.ads->showRewardedVideoIfSuccess(nullptr, nullptr, "");

    // This launch builds a new ad manager, so 6 and 10 can only come from the store.
    rig.launch();
    EXPECT_EQ(rig.ads->interShowed(), 6);
    EXPECT_EQ(rig.ads->rewardShowed(), 10);
    EXPECT_EQ(rig.prefs->readInt(keys::INTER_SHOWED), 6);
    EXPECT_EQ(rig.prefs->readInt(keys::REWARD_SHOWED), 10);
}

TEST(AdCountersTest, AFullCounterStaysFull) {
    AdsRig rig;
    // One more would overflow int32_t, so the count stays at this value while the ad itself is
    // still shown.
    rig.prefs->writeInt(keys::INTER_SHOWED, std::numeric_limits<int32_t>::max());
    rig.launch();
    rig.setUpAll(AdsManager::ADS_YANDEX);
    rig.networks->inter->ready = true;
    rig.runUntil(36);
    rig.ads->showInterstitial("");
    EXPECT_EQ(rig.networks->inter->shows, 1);
    EXPECT_EQ(rig.prefs->readInt(keys::INTER_SHOWED), std::numeric_limits<int32_t>::max());
}

// ---- No network ----

TEST(AdsWithoutNetworkTest, EveryRequestStopsAfterItsFirstEventsAndNoActionRuns) {
    AdsRig rig;
    rig.launch();
    // Cleared after launch, which installs the scripted networks, and before set-up, so the chosen
    // network has nothing behind it.
    rig.ads->networks = nullptr;
    rig.setUpAll(AdsManager::ADS_ADMOB);
    rig.runUntil(40);

    rig.ads->showInterstitial("");
    EXPECT_FALSE(rig.ads->canShowRewarded());
    bool rewarded = false;
    bool cancelled = false;
    rig.ads->showRewardedVideoIfSuccess([&] { rewarded = true; }, [&] { cancelled = true; }, "");
    // One second of frames gives a late reward or cancel callback time to run.
    rig.frames(60);

    EXPECT_THAT(rig.events(),
                ElementsAre("h_ads_inter_call", "h_ads_inter_attemp", "h_ads_reward_call"));
    EXPECT_FALSE(rewarded);
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(rig.prefs->hasKey(keys::INTER_SHOWED));
    EXPECT_FALSE(rig.prefs->hasKey(keys::REWARD_SHOWED));
}

}  // namespace
}  // namespace tess
