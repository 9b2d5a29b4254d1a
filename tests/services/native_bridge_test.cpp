// The bridge to the host activity: the fallbacks where there is none, the
// calls by name where there is one, and the messages it sends back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio_output.h"
#include "engine/log.h"
#include "startup_rig.h"

namespace tess::services_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Answers every query with true or 8080 and notes each call with its arguments.
struct ScriptedActivity final : HostActivity {
    std::vector<std::string> calls;
    // Notes the name and then each argument after a space, such as "setNativeAdsPosition 120 480".
    // Queries note the bare name, so one list shows the order of all calls.
    void call(std::string_view method, const std::vector<int32_t>& args) override {
        std::string line(method);
        for (const int32_t arg : args) line.append(" ").append(std::to_string(arg));
        calls.push_back(line);
    }
    bool callBool(std::string_view method) override {
        calls.emplace_back(method);
        return true;
    }
    int32_t callInt(std::string_view method) override {
        calls.emplace_back(method);
        return 8080;
    }
};

// Launches with a single remote value and runs five frames, so the startup chain has acted on it
// before a test begins. The bridge has no activity until a test sets activityLookup.
class NativeBridgeTest : public ::testing::Test {
  protected:
    NativeBridgeTest() {
        // Gives the ad manager the rewarded network that the last test needs. No interstitial
        // interval is sent, so the remote event test starts from the default.
        rig.remote->server = {{"reward_type", "1"}};
        rig.launchWith(rig.services());
        rig.steps(5);
    }
    NativeManager& native() { return rig.native(); }

    StartupRig rig;
    // Built before the constructor's body runs, so lines logged during the launch are captured as
    // well.
    LogCapture log;
};

TEST_F(NativeBridgeTest, WithoutAnActivityEveryQueryGivesItsFallback) {
    EXPECT_TRUE(native().isNetworkEnabled());
    EXPECT_FALSE(native().hasInterstitial());
    EXPECT_FALSE(native().hasRewardedVideo());
    native().screenWidth = 1080;
    native().screenHeight = 2160;
    // This size is tall enough for native ads, as a later test shows, so the refusal here comes
    // from the absent activity.
    EXPECT_FALSE(native().canShowNativeAds());
    EXPECT_EQ(native().getImageServerPort(), 0);
    // The logged value tells whether the activity is absent: True here, and False in the next test
    // once a lookup has found one.
    EXPECT_TRUE(log.contains("activity = True"));
    // The outgoing operations do nothing and say nothing.
    log.clear();
    native().switchBannerTo(2);
    native().showBannerAds();
    native().setNativeAdsPosition(10, 20);
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(NativeBridgeTest, WithAnActivityCallsGoByNameWithTheirArguments) {
    auto activity = std::make_shared<ScriptedActivity>();
    int lookups = 0;
    // The activity is not there at the first lookup; later lookups find it once.
    native().activityLookup = [&]() -> std::shared_ptr<HostActivity> {
        return ++lookups == 1 ? nullptr : activity;
    };
    // This call meets the failed lookup and is dropped, not kept for later: the list below holds
    // callHideNavigationBar once, from the second call.
    native().callHideNavigationBar();
    EXPECT_THAT(activity->calls, IsEmpty());
    native().callHideNavigationBar();
    native().callNetworkSetting();
    native().switchBannerTo(2);
    native().switchInterTo(3);
    native().switchRewardTo(1);
    native().callRequestBannerFromGame(1);
    native().showBannerAds();
    native().hideBannerAds();
    native().showInterstitial();
    native().showRewardedVideo();
    native().showAOA();
    native().setNativeAdsPosition(120, 480);
    EXPECT_TRUE(native().isNetworkEnabled());
    EXPECT_TRUE(native().hasInterstitial());
    EXPECT_TRUE(native().hasRewardedVideo());
    EXPECT_EQ(native().getImageServerPort(), 8080);
    // These are the names the host knows, and some differ from the C++ ones: callNetworkSetting
    // arrives as openNetworkSetting, and hasInterstitial as canShowInterstitial. The match is by
    // text, so renaming one side alone breaks the call.
    EXPECT_THAT(activity->calls,
                ElementsAre("callHideNavigationBar", "openNetworkSetting", "switchBannerTo 2",
                            "switchInterTo 3", "switchRewardTo 1", "callRequestBannerFromGame 1",
                            "showBanner", "hideBanner", "showInter", "showReward", "showAOA",
                            "setNativeAdsPosition 120 480", "isNetworkEnabled",
                            "canShowInterstitial", "canShowRewardedVideo",
                            "getImageServerPort"));
    // One failed lookup and one successful one serve all the calls above, so the activity is kept
    // once found.
    EXPECT_EQ(lookups, 2);
    EXPECT_TRUE(log.contains("call showInterstitial"));
    EXPECT_TRUE(log.contains("activity = False"));
}

// 2000 by 1080 is a ratio of about 1.85 and is refused without asking the activity; 2160 by 1080
// is exactly 2 and passes the question on. The limit lies somewhere between the two.
TEST_F(NativeBridgeTest, NativeAdsNeedATallScreenBeforeTheActivityIsAsked) {
    auto activity = std::make_shared<ScriptedActivity>();
    native().activityLookup = [activity] { return activity; };
    native().screenWidth = 1080;
    native().screenHeight = 2000;
    EXPECT_FALSE(native().canShowNativeAds());
    EXPECT_THAT(activity->calls, IsEmpty());
    native().screenHeight = 2160;
    EXPECT_TRUE(native().canShowNativeAds());
    EXPECT_THAT(activity->calls, ElementsAre("canShowNativeAds"));
    native().showNativeAds(true);
    native().hideNativeAds();
    EXPECT_TRUE(log.contains("abc showNativeAds"));
    EXPECT_TRUE(log.contains("abc HideNativeAds"));
    // Showing and hiding native ads only write log lines; the single call is still the earlier
    // query.
    EXPECT_EQ(activity->calls.size(), 1u);
}

TEST_F(NativeBridgeTest, ARemoteEventIsExactlyAKeyAndAValue) {
    // In turn: no value, one part too many, an empty key, and a value that is not a number. Each
    // must leave the interval at its default, so the 20 accepted afterwards is the first change.
    for (const char* ignored : {"inter_interval", "inter_interval|20|5", "|20", "inter_interval|x"}) {
        native().receiveMessage("onRemoteEvent", ignored);
        EXPECT_EQ(rig.ads->timeCappingInter(), AdsManager::DEFAULT_TIME_CAPPING_INTER) << ignored;
    }
    native().receiveMessage("onRemoteEvent", "inter_interval|20");
    EXPECT_EQ(rig.ads->timeCappingInter(), 20);
}

TEST_F(NativeBridgeTest, RewardedMessagesReachTheAdManagerOnTheNextFrameAndReopenTheSound) {
    auto audio = std::make_shared<RecordingAudioOutput>();
    rig.scene->outputs().attachAudio(audio);
    int rewards = 0;
    int cancels = 0;
    ASSERT_NE(rig.networks->rewarded, nullptr);
    rig.networks->rewarded->ready = true;
    rig.ads->showRewardedVideoIfSuccess([&] { ++rewards; }, [&] { ++cancels; }, "");
    ASSERT_EQ(rig.networks->rewarded->shows, 1);
    // The message is only queued here. The reward must wait for the next step, so the count is
    // still 0 right after it.
    native().receiveMessage("onRewardedVideoSuccess", "");
    EXPECT_EQ(rewards, 0);
    rig.step();
    EXPECT_EQ(rewards, 1);
    native().receiveMessage("onRewardedVideoCancelled", "ignored");
    rig.step();
    EXPECT_EQ(cancels, 1);
    // One reopening for the success and one for the cancellation: the sound comes back however the
    // video ended.
    EXPECT_EQ(audio->reopenCount(), 2);
    native().receiveMessage("onSomethingElse", "");
    EXPECT_TRUE(log.contains("abc unknown native message onSomethingElse"));
}

}  // namespace
}  // namespace tess::services_test
