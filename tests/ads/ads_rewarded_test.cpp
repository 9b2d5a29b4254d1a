/*
 * Follows a rewarded video from the request to its outcome, with counters standing in for the
 * caller's reward and cancel actions. Showing the video sends the events and stores the count but
 * pays nothing. The outcome arrives by one of two routes: the adapter's report runs the action at
 * once, while a bridge call is held until the next frame.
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

class RewardedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.launch();
        rig.setUpAll(AdsManager::ADS_ADMOB);
        video().ready = true;
    }
    ads_test::ScriptedRewarded& video() { return *rig.networks->rewarded; }
    void requestVideo() {
        rig.ads->showRewardedVideoIfSuccess([this] { ++rewards; }, [this] { ++cancels; }, "");
    }
    AdsRig rig;
    int rewards = 0;
    int cancels = 0;
};

TEST_F(RewardedTest, AReadyVideoIsShownCountedAndPaysOnlyWhenTheNetworkReportsTheReward) {
    ASSERT_TRUE(rig.ads->canShowRewarded());
    const int flushes = rig.prefs->flushCount();
    requestVideo();

    EXPECT_THAT(rig.events(), ElementsAre("h_ads_reward_call", "h_ads_reward_show"));
    EXPECT_EQ(video().shows, 1);
    EXPECT_EQ(rig.ads->rewardShowed(), 1);
    EXPECT_EQ(rig.prefs->readInt(keys::REWARD_SHOWED), 1);
    EXPECT_EQ(rig.prefs->flushCount() - flushes, 3);  // two events and the counter
    // Half a second of frames shows that opening the video does not pay by itself.
    rig.frames(30);
    EXPECT_EQ(rewards, 0);

    video().onAdRewarded();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(cancels, 0);
}

TEST_F(RewardedTest, AVideoClosedWithoutTheRewardRunsTheCancelAction) {
    requestVideo();
    video().onAdCancel();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(cancels, 1);
}

TEST_F(RewardedTest, WithoutACancelActionACloseDoesNothing) {
    rig.ads->showRewardedVideoIfSuccess([this] { ++rewards; }, nullptr, "");
    video().onAdCancel();
    // The close left the reward action in place, so a later reward still pays.
    video().onAdRewarded();
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedTest, NoReadyVideoChangesNothingAndNeverCallsBack) {
    video().ready = false;
    EXPECT_FALSE(rig.ads->canShowRewarded());
    EXPECT_FALSE(rig.ads->hasRewardedVideo());
    requestVideo();
    rig.frames(60);

    EXPECT_THAT(rig.events(), ElementsAre("h_ads_reward_call"));
    EXPECT_EQ(video().shows, 0);
    EXPECT_EQ(rig.ads->rewardShowed(), 0);
    EXPECT_FALSE(rig.prefs->hasKey(keys::REWARD_SHOWED));
    EXPECT_EQ(rewards + cancels, 0);
}

TEST_F(RewardedTest, ARewardActionMayAskForTheNextVideo) {
    rig.ads->showRewardedVideoIfSuccess(
        [this] {
            ++rewards;
            video().ready = true;
            // The new request is made while the first reward action is still running, so its
            // actions must survive the end of that call; the second report then pays through them.
            requestVideo();
        },
        nullptr, "");
    video().onAdRewarded();
    video().onAdRewarded();
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(video().shows, 2);
}

// ---- Results from the native bridge ----

TEST_F(RewardedTest, BridgeResultsAreDeliveredOnTheNextFrameOnce) {
    requestVideo();
    LogCapture log;
    rig.ads->onRewardedVideo();
    EXPECT_EQ(rewards, 0);
    rig.step();
    EXPECT_EQ(rewards, 1);
    EXPECT_THAT(log.lines(), ElementsAre("onRewardedVideo", "onRewardedVideo rewardedEvent"));

    rig.ads->onCanceledRewardVideo();
    EXPECT_EQ(cancels, 0);
    // Several frames run so that a result delivered twice would show in the counts.
    rig.frames(3);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(cancels, 1);
}

TEST_F(RewardedTest, ANewVideoDropsABridgeSuccessStillPending) {
    requestVideo();
    // This success belongs to the first video; it must not pay through the actions of the second.
    rig.ads->onRewardedVideo();
    video().ready = true;
    requestVideo();
    rig.frames(3);
    EXPECT_EQ(rewards, 0);
}

TEST_F(RewardedTest, ABridgeSuccessBeforeAnyVideoOnlyLogs) {
    LogCapture log;
    rig.ads->onRewardedVideo();
    rig.ads->onCanceledRewardVideo();
    rig.step();
    // No request has registered actions yet, so the delivery is logged and calls nothing.
    EXPECT_TRUE(log.contains("onRewardedVideo rewardedEvent"));
    EXPECT_EQ(rewards + cancels, 0);
}

}  // namespace
}  // namespace tess
