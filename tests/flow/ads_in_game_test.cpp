// The ad manager in the whole game while no ad network is linked: start-up and
// play go on as usual, every request stops after its first step, and the
// counters come from the store.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flow_rig.h"

namespace tess::flow_test {
namespace {

using ::testing::Contains;
using ::testing::Not;

TEST_F(GameFlowTest, WithoutNetworksTheAdManagerReadsItsCountersAndShowsNothing) {
    prefs->writeInt(keys::INTER_SHOWED, 3);
    prefs->writeInt(keys::REWARD_SHOWED, 5);
    launchHome();
    AdsManager& ads = *game.adsManager;
    ASSERT_EQ(scene->instance<AdsManager>(), &ads);
    EXPECT_EQ(ads.interShowed(), 3);
    EXPECT_EQ(ads.rewardShowed(), 5);
    EXPECT_FALSE(ads.canShowRewarded());
    EXPECT_FALSE(ads.hasBanner());

    bool rewarded = false;
    ads.showRewardedVideoIfSuccess([&rewarded] { rewarded = true; }, nullptr, "");
    advance(AdsManager::DEFAULT_TIME_CAPPING_INTER);
    ads.showInterstitial("");
    frames(2);
    EXPECT_FALSE(rewarded);
    EXPECT_THAT(analytics->sentEvents(), Contains("h_ads_reward_call"));
    EXPECT_THAT(analytics->sentEvents(), Contains("h_ads_inter_attemp"));
    EXPECT_THAT(analytics->sentEvents(), Not(Contains("h_ads_reward_show")));
    EXPECT_THAT(analytics->sentEvents(), Not(Contains("h_ads_inter_show")));
    EXPECT_EQ(prefs->readInt(keys::INTER_SHOWED), 3);
    EXPECT_EQ(prefs->readInt(keys::REWARD_SHOWED), 5);
    EXPECT_TRUE(onHome());
}

TEST_F(GameFlowTest, AFirstLaunchMarksTheInstallAndALaterOneStartsWithoutAnAd) {
    launchPastLoading();
    EXPECT_EQ(prefs->readInt(keys::FIRST_INSTALL, keys::FIRST_INSTALL_DEFAULT), 0);
    EXPECT_TRUE(onPlay());

    // The launch wait for an app-open ad finds none and lapses.
    launchHome();
    advance(AdsManager::AOA_LAUNCH_WAIT + 1);
    EXPECT_TRUE(onHome());
    EXPECT_TRUE(openPopups().empty());
}

TEST_F(GameFlowTest, RemoteAdTuningReachesTheAdManager) {
    launch();
    frames(1);
    game.services.analyticManager->onRemoteConfig("inter_interval", "12");
    EXPECT_EQ(game.adsManager->timeCappingInter(), 12);
}

}  // namespace
}  // namespace tess::flow_test
