/*
 * Checks what the ad manager builds from network codes and identifiers, then how the banner and
 * the retry timers behave. A set-up takes one code per format and turns it into an adapter, and
 * the scripted networks record the adapters made, the SDKs started and the key received.
 * Identifiers are read at set-up, so they have to be placed in the manager after launch and before
 * that call. Banner requests from the game are spaced on the manual clock, while the retry timer
 * runs on the game clock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/reload_backoff.h"
#include "ads_rig.h"
#include "engine/log.h"

namespace tess {
namespace {

using ads_test::AdsRig;
using ads_test::ScriptedNetworks;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Well formed, and distinct per network and format.
const std::string SDK_KEY = std::string(83, 'k') + "_01";

AdIds distinctIds() {
    AdIds ids;
    ids.APPLOVIN_SDKKEY = SDK_KEY;
    ids.ID_ADMOB_BANNER = "ca-app-pub-1234567890123456/1000000001";
    ids.ID_ADMOB_INTER = "ca-app-pub-1234567890123456/1000000002";
    ids.ID_ADMOB_REWARD = "ca-app-pub-1234567890123456/1000000003";
    ids.ID_ADMOB_OPEN = "ca-app-pub-1234567890123456/1000000004";
    ids.ID_YANDEX_BANNER = "R-M-12345678-1";
    ids.ID_YANDEX_INTER = "R-M-12345678-2";
    ids.ID_YANDEX_REWARD = "R-M-12345678-3";
    ids.ID_YANDEX_OPEN = "R-M-12345678-4";
    ids.ID_APPLOVIN_BANNER = "0123456789abcde1";
    ids.ID_APPLOVIN_INTER = "0123456789abcde2";
    ids.ID_APPLOVIN_REWARD = "0123456789abcde3";
    ids.ID_APPLOVIN_OPEN = "";
    return ids;
}

class AdSetUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.launch();
        rig.ads->adIds = distinctIds();
    }
    AdsRig rig;
};

TEST_F(AdSetUpTest, EachFormatGetsTheAdapterOfItsNetworkWithThatNetworksUnit) {
    LogCapture log;
    // Three networks are mixed so that a swapped argument would show, and MAX serves two formats
    // so that starting its SDK twice would show as well.
    rig.setUp(AdsManager::ADS_YANDEX, AdsManager::ADS_MAX, AdsManager::ADS_ADMOB,
              AdsManager::ADS_MAX);

    using Made = ScriptedNetworks::Made;
    EXPECT_THAT(rig.networks->made,
                ElementsAre(Made{"banner", AdsManager::ADS_YANDEX, "R-M-12345678-1"},
                            Made{"inter", AdsManager::ADS_MAX, "0123456789abcde2"},
                            Made{"rewarded", AdsManager::ADS_ADMOB,
                                 "ca-app-pub-1234567890123456/1000000003"},
                            // MAX has no app-open unit: the adapter exists, its loads fail.
                            Made{"openAd", AdsManager::ADS_MAX, ""}));
    // The banner is shown once, at set-up.
    EXPECT_EQ(rig.networks->banner->shows, 1);
    EXPECT_TRUE(log.contains("abc showBanner True"));
    // Yandex needs no start.
    EXPECT_THAT(rig.networks->sdkStarts, ElementsAre(AdsManager::ADS_ADMOB, AdsManager::ADS_MAX));
    EXPECT_TRUE(log.contains("Max sdk call init"));
    EXPECT_EQ(rig.networks->sdkKey, SDK_KEY);
}

TEST_F(AdSetUpTest, TheSdkKeyIsNeverLogged) {
    LogCapture log;
    rig.setUpAll(AdsManager::ADS_MAX);
    // Two seconds of frames let delayed work log as well.
    rig.frames(120);
    // Without a single line the loop below would pass without testing anything.
    ASSERT_FALSE(log.lines().empty());
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(SDK_KEY), std::string::npos);
}

TEST_F(AdSetUpTest, ACodeThatIsNoNetworkLeavesItsFormatWithoutAnAdapter) {
    LogCapture log;
    // None of these four codes is a network; no SDK is started and no adapter made, yet the set-up
    // still completes.
    rig.setUp(0, 4, AdsManager::NO_NETWORK, 7);
    EXPECT_THAT(rig.networks->made, IsEmpty());
    EXPECT_THAT(rig.networks->sdkStarts, IsEmpty());
    EXPECT_FALSE(rig.ads->hasBanner());
    EXPECT_FALSE(rig.ads->canShowOpenAd());
    EXPECT_TRUE(log.contains("abc showBanner False"));
    EXPECT_TRUE(log.contains("banner null False 0"));
}

// A malformed identifier turns its format off for the run, with one line.
struct MalformedCase {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*spoil)(AdIds&);
    int32_t network;
    // Formats that still get an adapter, in the order they are made: banner, inter, rewarded,
    // openAd.
    std::vector<std::string> formatsLeft;
    // A bad MAX unit leaves the SDK needed by the other three formats, whereas a bad SDK key stops
    // it from starting at all.
    bool maxStarts;
};

class MalformedIds : public AdSetUpTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedIds, DisableTheirFormatWithOneLogLine) {
    GetParam().spoil(rig.ads->adIds);
    LogCapture log;
    rig.setUpAll(GetParam().network);
    std::vector<std::string> made;
    for (const ScriptedNetworks::Made& adapter : rig.networks->made) made.push_back(adapter.format);
    EXPECT_EQ(made, GetParam().formatsLeft);
    size_t malformedLines = 0;
    for (const std::string& line : log.lines()) {
        if (line.find("malformed") != std::string::npos) ++malformedLines;
        // Just the first 20 characters are searched for, since the case with the shortened key
        // could log a string that the full key no longer matches.
        EXPECT_EQ(line.find(SDK_KEY.substr(0, 20)), std::string::npos) << line;
    }
    // One spoiled unit gives 4 - 3 = 1 line; the short SDK key takes all four formats down and
    // gives 4 - 0 = 4.
    EXPECT_EQ(malformedLines, 4 - GetParam().formatsLeft.size());
    EXPECT_EQ(log.contains("Max sdk call init"), GetParam().maxStarts);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, MalformedIds,
    ::testing::Values(MalformedCase{"AdmobPublisherOneDigitShort",
                                    [](AdIds& ids) {
                                        // Fifteen digits stand where the well-formed identifiers
                                        // have sixteen.
                                        ids.ID_ADMOB_INTER =
                                            "ca-app-pub-123456789012345/1000000002";
                                    },
                                    AdsManager::ADS_ADMOB,
                                    {"banner", "rewarded", "openAd"},
                                    false},
                      MalformedCase{"AdmobEmptyUnit",
                                    [](AdIds& ids) { ids.ID_ADMOB_REWARD.clear(); },
                                    AdsManager::ADS_ADMOB,
                                    {"banner", "inter", "openAd"},
                                    false},
                      MalformedCase{"YandexWithoutItsBlockDigit",
                                    [](AdIds& ids) { ids.ID_YANDEX_BANNER = "R-M-12345678-"; },
                                    AdsManager::ADS_YANDEX,
                                    {"inter", "rewarded", "openAd"},
                                    false},
                      MalformedCase{"MaxUnitInCapitals",
                                    [](AdIds& ids) { ids.ID_APPLOVIN_REWARD = "0123456789ABCDE3"; },
                                    AdsManager::ADS_MAX,
                                    {"banner", "inter", "openAd"},
                                    true},
                      MalformedCase{"MaxSdkKeyTooShort",
                                    [](AdIds& ids) { ids.APPLOVIN_SDKKEY.pop_back(); },
                                    AdsManager::ADS_MAX,
                                    {},
                                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdSetUpTest, ASecondSetUpMakesNoSecondAdapter) {
    rig.setUpAll(AdsManager::ADS_ADMOB);
    // The second call names another network, so the adapter list would reveal a replacement as
    // well as an addition.
    rig.setUpAll(AdsManager::ADS_YANDEX);
    EXPECT_EQ(rig.networks->made.size(), 4u);
    EXPECT_EQ(rig.networks->made.front().network, AdsManager::ADS_ADMOB);
}

// ---- Banner ----

class BannerTest : public AdSetUpTest {
  protected:
    void SetUp() override {
        AdSetUpTest::SetUp();
        rig.setUpAll(AdsManager::ADS_ADMOB);
    }
    ads_test::ScriptedBanner& banner() { return *rig.networks->banner; }
};

TEST_F(BannerTest, ShowAndHideReachTheBanner) {
    rig.ads->hideBanner();
    rig.ads->showBanner();
    EXPECT_EQ(banner().hides, 1);
    // Set-up made the first of these shows.
    EXPECT_EQ(banner().shows, 2);
}

TEST_F(BannerTest, GameRequestsAreAtLeast15SecondsApartCountedFromStart) {
    // The interval is inclusive: 14 s is refused and 15 s passes.
    rig.clock->advance(14);
    rig.ads->callRequestBannerFromGame(true);
    EXPECT_EQ(banner().collapseRequests, 0);

    // One more second is enough, so the refused request did not restart the interval.
    rig.clock->advance(1);
    LogCapture log;
    rig.ads->callRequestBannerFromGame(true);
    EXPECT_EQ(banner().collapseRequests, 1);
    EXPECT_THAT(log.lines(),
                ElementsAre("callRequestBannerFromGame1", "callRequestBannerFromGame2 True"));

    rig.clock->advance(14);
    // A plain request is refused too: both kinds share one interval, which the accepted request
    // restarted.
    rig.ads->callRequestBannerFromGame(false);
    EXPECT_EQ(banner().plainRequests, 0);
    rig.clock->advance(1);
    rig.ads->callRequestBannerFromGame(false);
    EXPECT_EQ(banner().plainRequests, 1);
    EXPECT_EQ(banner().collapseRequests, 1);
}

TEST_F(BannerTest, RemoteSwitchTurnsGameRequestsOff) {
    rig.services.analyticManager->onRemoteConfig("banner_collap", "0");
    EXPECT_FALSE(rig.ads->bannerCollapsibleEnabled());
    // 60 s clears the 15 s interval, so the switch is what stops these requests.
    rig.clock->advance(60);
    rig.ads->callRequestBannerFromGame(true);
    rig.ads->callRequestBannerFromGame(false);
    EXPECT_EQ(banner().collapseRequests + banner().plainRequests, 0);

    rig.services.analyticManager->onRemoteConfig("banner_collap", "1");
    // It passes at once although the last requests were just made, because those were refused and
    // left the interval alone.
    rig.ads->callRequestBannerFromGame(false);
    EXPECT_EQ(banner().plainRequests, 1);
}

TEST_F(BannerTest, RemoteRefreshIntervalIsOnlyStored) {
    EXPECT_EQ(rig.ads->bannerRefreshInterval(), AdsManager::DEFAULT_BANNER_REFRESH_INTERVAL);
    rig.services.analyticManager->onRemoteConfig("banner_interval", "45");
    EXPECT_EQ(rig.ads->bannerRefreshInterval(), 45);
    EXPECT_EQ(banner().plainRequests + banner().collapseRequests, 0);
}

// ---- Adapter timers ----

TEST(ReloadBackoffTest, WaitsDoubleFromTwoSecondsUpTo64AndASuccessStartsOver) {
    ReloadBackoff backoff;
    std::vector<float> waits;
    for (int failure = 0; failure < 8; ++failure) {
        backoff.onAdFailedToLoad();
        waits.push_back(backoff.getDelayReload());
    }
    // The sixth failure reaches 2^6 = 64 and later ones stay there.
    EXPECT_THAT(waits, ElementsAre(2, 4, 8, 16, 32, 64, 64, 64));
    backoff.onAdLoaded();
    backoff.onAdFailedToLoad();
    EXPECT_EQ(backoff.getDelayReload(), 2);
}

TEST(ReloadBackoffTest, AWildRetryCountStillGivesAWaitInRange) {
    ReloadBackoff backoff;
    // A negative count is treated as zero, and 2^0 = 1.
    backoff.retryCount = -3;
    EXPECT_EQ(backoff.getDelayReload(), 1);
    backoff.retryCount = std::numeric_limits<int32_t>::max();
    // One more failure on the largest count must not overflow into a negative one, which would
    // give 1 instead of 64.
    backoff.onAdFailedToLoad();
    EXPECT_EQ(backoff.getDelayReload(), 64);
}

TEST(AdTimerTest, AnAdapterRetryRunsAfterItsGameTimeAndDiesWithTheManager) {
    AdsRig rig;
    rig.launch();
    int retries = 0;
    rig.ads->ExecuteAfterTime(2, [&] { ++retries; });
    rig.runUntil(1.9);
    EXPECT_EQ(retries, 0);
    rig.runUntil(2.1);
    EXPECT_EQ(retries, 1);

    // Started just before the manager's object is destroyed; 300 frames are 5 s, well past the 2
    // s, so a surviving timer would have fired.
    rig.ads->ExecuteAfterTime(2, [&] { ++retries; });
    rig.ads->gameObject().destroy();
    rig.frames(300);
    EXPECT_EQ(retries, 1);
}

}  // namespace
}  // namespace tess
