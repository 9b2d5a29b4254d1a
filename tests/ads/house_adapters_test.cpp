// The adapters of the three networks on their simulated SDKs, timed on the
// game clock: load retries, reloads, the rewarded outcome rules, the banner's
// refresh and the notifications that come from another thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ads/house/simulated_admob.h"
#include "ads/main_thread_queue.h"
#include "engine/log.h"
#include "house_rig.h"
#include "state/pref_keys.h"
#include "support/step_until.h"

namespace tess {
namespace {

using ads_test::HouseRig;
using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pointwise;

constexpr int32_t NONE = AdsManager::NO_NETWORK;
constexpr int32_t ADMOB = AdsManager::ADS_ADMOB;
constexpr int32_t YANDEX = AdsManager::ADS_YANDEX;
constexpr int32_t MAX = AdsManager::ADS_MAX;

// Within a few frames: an answer and its report each take a frame.
constexpr double FRAMES = 4.0 / 60;

enum class Format { Banner, Inter, Rewarded, OpenAd };

// Requests are recorded under their unit identifier, so this finds the ones of a single format and
// network. A code that is neither AdMob nor Yandex falls through to MAX.
std::string unitOf(Format format, int32_t network) {
    const AdIds ids = houseAdIds();
    switch (format) {
        case Format::Banner:
            return network == ADMOB    ? ids.ID_ADMOB_BANNER
                   : network == YANDEX ? ids.ID_YANDEX_BANNER
                                       : ids.ID_APPLOVIN_BANNER;
        case Format::Inter:
            return network == ADMOB    ? ids.ID_ADMOB_INTER
                   : network == YANDEX ? ids.ID_YANDEX_INTER
                                       : ids.ID_APPLOVIN_INTER;
        case Format::Rewarded:
            return network == ADMOB    ? ids.ID_ADMOB_REWARD
                   : network == YANDEX ? ids.ID_YANDEX_REWARD
                                       : ids.ID_APPLOVIN_REWARD;
        case Format::OpenAd:
            return network == ADMOB    ? ids.ID_ADMOB_OPEN
                   : network == YANDEX ? ids.ID_YANDEX_OPEN
                                       : ids.ID_APPLOVIN_OPEN;
    }
    // Reached only by a value outside the enumeration; it gives the function a result on that
    // path.
    return {};
}

// Only `format` on `network`.
void setUpOne(HouseRig& rig, Format format, int32_t network) {
    // The other formats get a code that is no network and so no adapter, which keeps their
    // requests out of the record.
    rig.setUp(format == Format::Banner ? network : NONE, format == Format::Inter ? network : NONE,
              format == Format::Rewarded ? network : NONE,
              format == Format::OpenAd ? network : NONE);
}

struct AdapterCase {
    const char* name;
    Format format;
    int32_t network;
};

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique
// within a suite.
std::string caseName(const ::testing::TestParamInfo<AdapterCase>& info) {
    return info.param.name;
}

// ---- Load retries ----

class FailingLoads : public ::testing::TestWithParam<AdapterCase> {
  protected:
    void SetUp() override {
        // No load is filled and answers need no waiting, so the time between two requests is the
        // adapter's own wait.
        rig.settings.fill = 0;
        rig.settings.latency = 0;
        rig.launch();
        setUpOne(rig, GetParam().format, GetParam().network);
    }
    HouseRig rig;
};

using BackOff = FailingLoads;

TEST_P(BackOff, WaitsDoubleFromTwoSecondsAndStayAt64) {
    // Requests fall at about 0, 2, 6, 14, 30, 62, 126 and 190 s, which gives the seven gaps; 260 s
    // leaves room for slow starts and frame delays.
    rig.runFor(260);
    const std::vector<double> gaps = rig.gaps(unitOf(GetParam().format, GetParam().network));
    ASSERT_GE(gaps.size(), 7u);
    EXPECT_THAT(std::vector<double>(gaps.begin(), gaps.begin() + 7),
                Pointwise(DoubleNear(FRAMES), std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
}

INSTANTIATE_TEST_SUITE_P(InterAndRewarded, BackOff,
                         ::testing::Values(AdapterCase{"InterAdmob", Format::Inter, ADMOB},
                                           AdapterCase{"InterMax", Format::Inter, MAX},
                                           AdapterCase{"InterYandex", Format::Inter, YANDEX},
                                           AdapterCase{"RewardedAdmob", Format::Rewarded, ADMOB},
                                           AdapterCase{"RewardedMax", Format::Rewarded, MAX},
                                           AdapterCase{"RewardedYandex", Format::Rewarded, YANDEX}),
                         caseName);

using FixedRetry = FailingLoads;

// MAX has no app-open unit: its loads fail the same way, and it never shows.
TEST_P(FixedRetry, AppOpenLoadsRetryEvery30Seconds) {
    // Seven requests fit, at about 0 to 180 s; asking for five gaps leaves room for a late start.
    rig.runFor(200);
    const std::vector<double> gaps = rig.gaps(unitOf(GetParam().format, GetParam().network));
    ASSERT_GE(gaps.size(), 5u);
    for (const double gap : gaps) EXPECT_NEAR(gap, 30, FRAMES);
    EXPECT_FALSE(rig.ads->canShowOpenAd());
}

INSTANTIATE_TEST_SUITE_P(AppOpen, FixedRetry,
                         ::testing::Values(AdapterCase{"Admob", Format::OpenAd, ADMOB},
                                           AdapterCase{"Max", Format::OpenAd, MAX},
                                           AdapterCase{"Yandex", Format::OpenAd, YANDEX}),
                         caseName);

TEST(BackOffReset, ASuccessThenAFailureWaitsTwoSecondsAgain) {
    HouseRig rig;
    rig.settings.fill = 0;
    rig.settings.latency = 0;
    rig.launch();
    setUpOne(rig, Format::Inter, ADMOB);
    // With the default gap of 35 s, the interstitial requested near that moment could be held back
    // for a reason this test is not about.
    rig.ads->setTimeCappingInter(0.0f);
    rig.runFor(15);  // failures at 0, 2, 6 and 14 s
    // The next retry comes 16 s after the failure at 14 s, so the server must fill before 30 s.
    rig.networks->server().setFill(1);
    rig.runFor(20);  // the load at 30 s fills
    ASSERT_TRUE(rig.ads->hasInterstitial());
    // Must precede the close, because closing the ad is what asks for the reload.
    rig.networks->server().setFill(0);
    rig.ads->showInterstitial("");
    ASSERT_TRUE(rig.display->current);
    // A reference, so the requests made after this point appear in it too.
    const std::vector<double>& times = rig.requests[unitOf(Format::Inter, ADMOB)];
    const size_t reload = times.size();
    rig.display->close();  // the reload fails
    rig.runFor(5);
    ASSERT_GE(times.size(), reload + 2);
    // Four failures came before the success; without a reset the fifth wait would be 32 s.
    EXPECT_NEAR(times[reload + 1] - times[reload], 2, FRAMES);
}

// ---- Banners ----

struct BannerCase {
    const char* name;
    int32_t network;
    float fill;
    // Leading gaps to compare; an empty list means that no second request may be made.
    std::vector<double> gaps;  // between the first requests
};

class BannerReloads : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerReloads, FailuresRetryAfter30SecondsAndYandexRefreshesEvery60) {
    HouseRig rig;
    rig.settings.fill = GetParam().fill;
    rig.settings.latency = 0;
    rig.launch();
    setUpOne(rig, Format::Banner, GetParam().network);
    // A failing banner asks about five times in 130 s and a refreshed Yandex one three times,
    // enough for the gaps listed.
    rig.runFor(130);
    std::vector<double> gaps = rig.gaps(unitOf(Format::Banner, GetParam().network));
    const size_t compared = GetParam().gaps.size();
    // Surplus gaps are cut because Pointwise demands equal lengths. With an empty expectation
    // nothing is cut, so even one repeated request fails the test.
    if (compared > 0 && gaps.size() > compared) gaps.resize(compared);
    EXPECT_THAT(gaps, Pointwise(DoubleNear(FRAMES), GetParam().gaps));
}

INSTANTIATE_TEST_SUITE_P(Networks, BannerReloads,
                         ::testing::Values(BannerCase{"AdmobFailing", ADMOB, 0, {30, 30, 30}},
                                           BannerCase{"MaxFailing", MAX, 0, {30, 30, 30}},
                                           BannerCase{"YandexFailing", YANDEX, 0, {30, 30, 30}},
                                           BannerCase{"YandexFilled", YANDEX, 1, {60, 60}},
                                           // Refreshes are the network's own affair.
                                           BannerCase{"AdmobFilled", ADMOB, 1, {}},
                                           BannerCase{"MaxFilled", MAX, 1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MaxBanner, AShowBeforeTheSdkIsReadyTakesEffectWithTheFirstAdAndAHideSticks) {
    HouseRig rig;
    rig.launch();
    setUpOne(rig, Format::Banner, MAX);  // set-up shows the banner at once
    rig.runFor(0.5);
    EXPECT_FALSE(rig.display->banner) << "the SDK is not initialised yet";
    rig.runFor(2);  // initialised at 1 s, loaded at 2 s
    EXPECT_TRUE(rig.display->banner);

    rig.ads->hideBanner();
    EXPECT_FALSE(rig.display->banner);
    // Moves the manual clock past the 15 s that must lie between requests from the game.
    rig.clock->advance(20);
    rig.ads->callRequestBannerFromGame(false);
    rig.runFor(2);
    // Confirms that the second load was requested; otherwise the banner could be hidden merely
    // because nothing had loaded.
    EXPECT_EQ(rig.requests[unitOf(Format::Banner, MAX)].size(), 2u);
    EXPECT_FALSE(rig.display->banner) << "a later load does not undo the hide";
}

TEST(AdmobBanner, EachCollapsibleRequestCarriesAFreshIdentifier) {
    HouseRig rig;
    rig.launch();
    setUpOne(rig, Format::Banner, ADMOB);
    for (int i = 0; i < 2; ++i) {
        // Exactly the shortest spacing that the manager accepts, so both requests go through.
        rig.clock->advance(15);
        rig.ads->callRequestBannerFromGame(true);
    }
    const std::vector<AdRequest>& sent = rig.networks->admob().bannerRequests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(sent[0].extras.empty()) << "the first load is plain";
    std::vector<std::string> ids;
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(sent[i].extras.at("collapsible"), "bottom");
        ids.push_back(sent[i].extras.at("collapsible_request_id"));
        // The pattern is that of a version 4 UUID: a 4 opens the third group and 8, 9, a or b the
        // fourth.
        EXPECT_THAT(ids.back(), ::testing::MatchesRegex(
                                    "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                    "[0-9a-f]{12}"));
    }
    EXPECT_NE(ids[0], ids[1]);
}

// ---- Rewarded outcomes ----

struct Outcome {
    bool rewarded = false;
    // Empty until the cancel action runs; the time is kept so that its delay after the close can
    // be measured.
    std::optional<double> cancelledAt;
};

class RewardedOutcome : public ::testing::TestWithParam<AdapterCase> {
  protected:
    void SetUp() override {
        rig.launch();
        setUpOne(rig, Format::Rewarded, GetParam().network);
        // Three seconds cover the slow case, MAX, which takes about 1 s to start and 1 s to load.
        rig.runFor(3);
        // A fatal failure in SetUp skips the test body, so each test can count on a loaded video.
        ASSERT_TRUE(rig.ads->hasRewardedVideo());
    }
    void show() {
        rig.ads->showRewardedVideoIfSuccess([this] { outcome.rewarded = true; },
                                            [this] { outcome.cancelledAt = rig.now(); }, "");
    }
    HouseRig rig;
    Outcome outcome;
};

TEST_P(RewardedOutcome, ClosedEarlyCancelsHalfASecondAfterTheClose) {
    show();
    rig.runFor(1);
    rig.display->close();
    const double closedAt = rig.now();
    // At 0.4 s the cancel is still held back, and by 0.7 s it must have run.
    rig.runFor(0.4);
    EXPECT_FALSE(outcome.cancelledAt);
    rig.runFor(0.3);
    ASSERT_TRUE(outcome.cancelledAt);
    EXPECT_NEAR(*outcome.cancelledAt - closedAt, 0.5, FRAMES);
    EXPECT_FALSE(outcome.rewarded);
}

TEST_P(RewardedOutcome, ARewardReportedJustAfterTheCloseStillWins) {
    show();
    rig.display->close();
    // Within the half second that the adapter waits before it cancels; the reward has to call that
    // cancel off.
    rig.runFor(0.3);
    rig.display->earnReward();
    // Runs well past the cancel delay, so a cancel that was only late would be seen.
    rig.runFor(2);
    EXPECT_TRUE(outcome.rewarded);
    EXPECT_FALSE(outcome.cancelledAt);
}

TEST_P(RewardedOutcome, WatchedToTheEndRewardsOnceAndReloads) {
    show();
    rig.display->earnReward();
    rig.display->close();
    rig.runFor(2);
    EXPECT_TRUE(outcome.rewarded);
    EXPECT_FALSE(outcome.cancelledAt);
    EXPECT_TRUE(rig.ads->hasRewardedVideo()) << "a new video has loaded";
    // One request for the video shown and one for its replacement.
    EXPECT_EQ(rig.requests[unitOf(Format::Rewarded, GetParam().network)].size(), 2u);
}

// AdMob alone runs the cancel when its video cannot open.
TEST_P(RewardedOutcome, AVideoThatCannotOpenCancelsOnAdmobOnly) {
    rig.display->refuse = true;
    show();
    rig.runFor(0.1);
    EXPECT_EQ(outcome.cancelledAt.has_value(), GetParam().network == ADMOB);
    // On MAX and Yandex a cancel must stay away for good, not just for the first tenth of a
    // second.
    rig.runFor(3);
    EXPECT_FALSE(outcome.rewarded);
    EXPECT_EQ(outcome.cancelledAt.has_value(), GetParam().network == ADMOB);
    EXPECT_TRUE(rig.ads->hasRewardedVideo()) << "it reloaded";
}

INSTANTIATE_TEST_SUITE_P(Networks, RewardedOutcome,
                         ::testing::Values(AdapterCase{"Admob", Format::Rewarded, ADMOB},
                                           AdapterCase{"Max", Format::Rewarded, MAX},
                                           AdapterCase{"Yandex", Format::Rewarded, YANDEX}),
                         caseName);

TEST(YandexInter, AfterAFailedShowItIsNotReadyUntilANewAdHasLoaded) {
    HouseRig rig;
    rig.launch();
    setUpOne(rig, Format::Inter, YANDEX);
    // Otherwise the request at 2 s would be refused and the ad would not even try to open.
    rig.ads->setTimeCappingInter(0.0f);
    rig.runFor(2);
    ASSERT_TRUE(rig.ads->hasInterstitial());
    rig.display->refuse = true;
    rig.ads->showInterstitial("");
    rig.runFor(0.1);
    EXPECT_FALSE(rig.ads->hasInterstitial());
    // The replacement takes about a second to load, which the tenth of a second above is too short
    // for.
    rig.runFor(1);
    EXPECT_TRUE(rig.ads->hasInterstitial());
}

// The capping counts from the start of the run and from the last interstitial.
TEST(HouseInter, NoneWithin35SecondsOfStartOrOfTheLastOneAndThenOneWithAllItsEvents) {
    HouseRig rig;
    rig.launch();
    setUpOne(rig, Format::Inter, MAX);
    rig.runUntil(35);
    ASSERT_TRUE(rig.ads->hasInterstitial());
    rig.ads->showInterstitial("");
    EXPECT_EQ(rig.display->shows, 0);
    EXPECT_THAT(rig.events(), ElementsAre("h_ads_inter_call"));

    rig.runUntil(35.1);
    rig.ads->showInterstitial("");
    EXPECT_EQ(rig.display->shows, 1);
    // The list accumulates, so its first entry is the request refused at 35 s.
    EXPECT_THAT(rig.events(), ElementsAre("h_ads_inter_call", "h_ads_inter_call",
                                          "h_ads_inter_attemp", "h_ads_inter_show"));
    EXPECT_EQ(rig.prefs->readInt(keys::INTER_SHOWED), 1);
    rig.display->close();
    // The ad was closed in the frame it was shown, so this lands exactly 35 s after the show.
    rig.runFor(35);
    ASSERT_TRUE(rig.ads->hasInterstitial()) << "reloaded after the close";
    rig.ads->showInterstitial("");
    EXPECT_EQ(rig.display->shows, 1) << "35 s after the last one is not more than 35";
    rig.runFor(0.2);
    rig.ads->showInterstitial("");
    EXPECT_EQ(rig.display->shows, 2);
}

// ---- Threads ----

TEST(MainThreadQueueTest, WorkPostedFromAnotherThreadRunsOnTheDrainingThread) {
    MainThreadQueue queue;
    std::thread::id ranOn;
    std::thread poster([&] { queue.post([&] { ranOn = std::this_thread::get_id(); }); });
    // After the join the work is certainly queued, and ranOn can be read without a race.
    poster.join();
    // A default id belongs to no thread, so it marks work that has not run.
    EXPECT_EQ(ranOn, std::thread::id{}) << "nothing runs before the drain";
    queue.drain();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(ReportingThread, ARewardReportedFromTheNetworksThreadIsPaidOnTheMainThread) {
    HouseRig rig;
    rig.settings.reportFromWorkerThread = true;
    rig.launch();
    setUpOne(rig, Format::Rewarded, ADMOB);
    // Each report crosses threads: step frames, giving the network's thread time.
    const auto stepUntil = [&rig](const std::function<bool()>& done) {
        return test::stepUntil([&rig] { rig.step(); }, done, std::chrono::milliseconds(1));
    };
    ASSERT_TRUE(stepUntil([&] { return rig.ads->hasRewardedVideo(); }));

    std::thread::id paidOn;
    // A plain bool will do, since the action and the polling are both expected to run on this
    // thread.
    bool paid = false;
    rig.ads->showRewardedVideoIfSuccess(
        [&] {
            paid = true;
            paidOn = std::this_thread::get_id();
        },
        nullptr, "");
    rig.display->earnReward();
    rig.display->close();
    // No frame has run since the reports were made, so nothing can have been delivered, however
    // fast the other thread is.
    EXPECT_FALSE(paid) << "a report waits for the main thread";
    ASSERT_TRUE(stepUntil([&] { return paid; }));
    EXPECT_EQ(paidOn, std::this_thread::get_id());
}

// ---- App-open with the manager's rules ----

TEST(HouseOpenAd, NeverOnTheFirstLaunchThenAtLaunchAndAfter20SecondsAway) {
    HouseRig rig;
    rig.launch();
    setUpOne(rig, Format::OpenAd, ADMOB);
    // Six seconds outlast both the load and the five-second launch wait.
    rig.runFor(6);
    EXPECT_EQ(rig.display->shows, 0) << "first launch";

    rig.launch();
    setUpOne(rig, Format::OpenAd, ADMOB);
    rig.runFor(1.5);  // loaded after 1 s, shown at the next poll
    ASSERT_EQ(rig.display->shows, 1);
    rig.display->close();
    // Gives the next ad time to load, so that readiness does not decide the cases below.
    rig.runFor(2);

    // The order matters: the count carries over, and the 19 s absence leaves the ad unused for the
    // 20 s one.
    for (const int away : {19, 20}) {
        rig.scene->queuePause(true);
        rig.step();
        rig.clock->advance(away);
        rig.scene->queuePause(false);
        rig.step();
        EXPECT_EQ(rig.display->shows, away == 19 ? 1 : 2) << away << " s away";
    }
}

}  // namespace
}  // namespace tess
