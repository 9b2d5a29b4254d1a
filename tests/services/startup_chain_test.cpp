// The start-up chain of the native manager, from the Firebase check to the ad
// set-up, over scripted services and over the desktop's own stand-ins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "startup_rig.h"

namespace tess::services_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Values are text, as the remote config hands them out. All four formats get a network number, and
// the two intervals differ (20 for interstitials, 45 for banners), so a mix-up between them would
// show.
const RemoteConfigValues ALL_FORMATS = {
    {"banner_type", "1"},     {"inter_type", "3"},      {"reward_type", "2"},
    {"aoa_type", "1"},        {"inter_interval", "20"}, {"banner_collap", "0"},
    {"banner_interval", "45"}};

class StartupChainTest : public ::testing::Test {
  protected:
    StartupRig rig;
    LogCapture log;
};

TEST_F(StartupChainTest, RunsInOrderAndSetsUpTheAdsOnceWithTheRemoteNetworks) {
    rig.remote->server = ALL_FORMATS;
    rig.consent->formRequired = true;
    rig.launchScripted();
    rig.steps(10);
    EXPECT_THAT(*rig.journal,
                ElementsAre("firebase check", "adjust production q7m2k9x4b1tz",
                            "appmetrica 5b8f3c1e-2d47-4a9b-8e6f-0c3d7a1b9e24", "consent update",
                            "consent form", "fetch 0", "activate"));
    EXPECT_THAT(rig.adapters(),
                ElementsAre("banner 1", "inter 3", "rewarded 2", "openAd 1"));
    // The four formats name three different network numbers, with 1 used twice, yet exactly two
    // SDK starts are expected, each once and in this order.
    EXPECT_THAT(rig.networks->sdkStarts, ElementsAre(AdsManager::ADS_ADMOB, AdsManager::ADS_MAX));
    EXPECT_EQ(rig.native().startupStage(), StartupStage::AdsSetUp);
    EXPECT_TRUE(rig.native().firebaseEnabled);
    // The tuning keys went through analytics to the ad manager.
    EXPECT_EQ(rig.ads->timeCappingInter(), 20);
    EXPECT_FALSE(rig.ads->bannerCollapsibleEnabled());
    EXPECT_EQ(rig.ads->bannerRefreshInterval(), 45);
    // The time is the fixed one that the scripted remote config returns from lastFetchTime(), so
    // the whole line can be compared.
    EXPECT_TRUE(log.contains("Remote data loaded and ready for use. Last fetch time "
                             "2023-06-15 12:00:00 UTC."));
    EXPECT_TRUE(log.contains("OnRemote : inter_type : 3"));
}

// Steps run at 60 to the second. Firebase answers at 0.5 s and the 2 s fetch begins only after
// that, so it ends at about 2.5 s. The three looks at 0.25, 0.75 and 2.75 s therefore fall in the
// Firebase wait, in the fetch and after both.
TEST_F(StartupChainTest, EachStepWaitsForTheServiceBeforeIt) {
    rig.firebase->seconds = 0.5f;
    rig.remote->fetchSeconds = 2;
    rig.remote->server = ALL_FORMATS;
    rig.launchScripted();
    rig.steps(15);  // 0.25 s
    EXPECT_EQ(rig.native().startupStage(), StartupStage::WaitingForFirebase);
    // Until Firebase answers, events reach AppMetrica only.
    rig.analytics().onEvent("early", false);
    ASSERT_EQ(rig.sink->deliveries().size(), 1u);
    EXPECT_FALSE(rig.sink->deliveries()[0].route.firebase);
    EXPECT_TRUE(rig.sink->deliveries()[0].route.appMetrica);
    rig.steps(30);  // 0.75 s
    EXPECT_EQ(rig.native().startupStage(), StartupStage::Fetching);
    EXPECT_THAT(rig.adapters(), IsEmpty());
    rig.steps(120);  // 2.75 s
    EXPECT_EQ(rig.native().startupStage(), StartupStage::AdsSetUp);
    EXPECT_EQ(rig.adapters().size(), 4u);
}

TEST_F(StartupChainTest, WithoutAppMetricaEventsAreNeverMarkedAsSentThere) {
    rig.firebase->seconds = 0.5f;
    StartupServices services = rig.services();
    services.appMetrica = nullptr;
    rig.launchWith(std::move(services));
    rig.analytics().onEvent("before the first frame", false);
    rig.steps(15);
    ASSERT_EQ(rig.native().startupStage(), StartupStage::WaitingForFirebase);
    rig.analytics().onEvent("early", false);
    // Covers both events so far: the one sent before any frame ran and the one sent during the
    // Firebase wait.
    EXPECT_THAT(rig.sink->deliveries(), IsEmpty()) << "no service was up";
    EXPECT_TRUE(log.contains("abc sendEvent early firebase=0 appmetrica=0"));
    rig.steps(60);
    rig.analytics().onEvent("later", false);
    ASSERT_EQ(rig.sink->deliveries().size(), 1u);
    EXPECT_TRUE(rig.sink->deliveries()[0].route.firebase);
    EXPECT_FALSE(rig.sink->deliveries()[0].route.appMetrica);
}

// The two flags tell how far the chain gets. Both true: the failure is logged and the chain goes
// on to the ads. Only fetched true: the fetch was asked for but gave nothing usable. Both false:
// the chain stopped before the fetch.
struct FailureCase {
    const char* name;
    std::function<void(StartupRig&)> arrange;
    const char* errorLine;
    bool fetched;
    bool adsSetUp;
};

// Not derived from StartupChainTest, so the test body makes its own rig and log.
class StartupFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StartupFailureTest, IsLoggedAndEndsTheChainOnlyWhereItMust) {
    const FailureCase& c = GetParam();
    StartupRig rig;
    LogCapture log;
    rig.remote->server = ALL_FORMATS;
    // Runs after the good defaults are in place and before the launch, so a case needs to state
    // only what goes wrong.
    c.arrange(rig);
    rig.launchScripted();
    rig.steps(10);
    EXPECT_TRUE(log.contains(std::string("error: ") + c.errorLine)) << c.errorLine;
    const bool fetched = std::find(rig.journal->begin(), rig.journal->end(), "fetch 0") !=
                         rig.journal->end();
    EXPECT_EQ(fetched, c.fetched);
    EXPECT_EQ(rig.native().startupStage(),
              c.adsSetUp ? StartupStage::AdsSetUp : StartupStage::Stopped);
    EXPECT_EQ(rig.adapters().size(), c.adsSetUp ? 4u : 0u);
    // Without set-up the ad manager was never asked to make anything.
    if (!c.adsSetUp) {
        EXPECT_FALSE(log.contains("abc showBanner"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StartupFailureTest,
    ::testing::Values(
        FailureCase{"DependencyCheckFailed",
                    [](StartupRig& r) {
                        r.firebase->status = DependencyStatus::UnavailableMissing;
                    },
                    "Could not resolve all Firebase dependencies: UnavailableMissing", true, true},
        FailureCase{"ConsentUpdateFailed",
                    [](StartupRig& r) { r.consent->updateError = "consent server unreachable"; },
                    "consent server unreachable", false, false},
        FailureCase{"ConsentFormFailed",
                    [](StartupRig& r) {
                        r.consent->formRequired = true;
                        r.consent->formError = "form could not load";
                    },
                    "form could not load", true, true},
        FailureCase{"FetchNotCompleted",
                    [](StartupRig& r) { r.remote->fetch.completed = false; },
                    "Retrieval hasn't finished.", true, false},
        FailureCase{"FetchFailed",
                    [](StartupRig& r) { r.remote->fetch.lastFetchStatus = FetchStatus::Failure; },
                    "FetchRemoteComplete was unsuccessful\nLastFetchStatus: Failure", true,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two routes through analytics behave differently once Firebase is unavailable. The event with
// parameters does not appear among the sent events, while the plain one does.
TEST_F(StartupChainTest, WithoutFirebaseEventsWithParametersReachNoServiceButAreMarked) {
    rig.firebase->status = DependencyStatus::UnavailableDisabled;
    rig.launchScripted();
    rig.steps(5);
    EXPECT_FALSE(rig.native().firebaseEnabled);
    rig.analytics().onEvent("click_x2gold", {{"level", "3"}}, true);
    rig.analytics().onEvent("booster_swap", false);
    ASSERT_EQ(rig.sink->sentEvents().size(), 1u);
    EXPECT_EQ(rig.sink->sentEvents()[0], "booster_swap");
    // checkEvent() answers false for the event with parameters although sentEvents() does not hold
    // it: being marked and being sent are separate things.
    EXPECT_FALSE(rig.analytics().checkEvent("click_x2gold"));
}

// A refusal does not stop the chain. It still fetches, activates and reaches AdsSetUp, but no SDK
// starts and no adapter is made, while the interval of 20 and the collapsible flag of 0 are
// applied all the same.
TEST_F(StartupChainTest, RefusedConsentKeepsEveryNetworkOffButStillTunesTheAds) {
    rig.consent->adsAllowed = false;
    rig.remote->server = ALL_FORMATS;
    rig.launchScripted();
    rig.steps(10);
    EXPECT_EQ(rig.native().startupStage(), StartupStage::AdsSetUp);
    EXPECT_THAT(rig.adapters(), IsEmpty());
    EXPECT_THAT(rig.networks->sdkStarts, IsEmpty());
    EXPECT_FALSE(rig.ads->hasBanner());
    EXPECT_EQ(rig.ads->timeCappingInter(), 20);
    EXPECT_FALSE(rig.ads->bannerCollapsibleEnabled());
}

// Each bad value is wrong in its own way: a word, a number that is refused, a number with a
// leading space, and a word for the interval. inter_type is not sent at all, which is why no
// adapter is left to expect.
TEST_F(StartupChainTest, MalformedOrMissingNetworkValuesLeaveOnlyThatFormatOff) {
    rig.remote->server = {{"banner_type", "admob"}, {"reward_type", "7"}, {"aoa_type", " 1"},
                          {"inter_interval", "soon"}, {"unknown_key", "x"}};
    rig.launchScripted();
    rig.steps(10);
    EXPECT_THAT(rig.adapters(), IsEmpty());
    for (const char* key : {"banner_type", "reward_type", "aoa_type", "inter_interval"}) {
        EXPECT_TRUE(log.contains(std::string("remote value of ") + key + " refused")) << key;
    }
    // A refused interval leaves the default capping in place, and the chain still runs to its end.
    EXPECT_EQ(rig.ads->timeCappingInter(), AdsManager::DEFAULT_TIME_CAPPING_INTER);
    EXPECT_EQ(rig.native().startupStage(), StartupStage::AdsSetUp);
}

// The capping is applied as sent, however long or short: the designer's call.
TEST_F(StartupChainTest, AnyWholeIntervalReachesTheInterstitialCapping) {
    // std::pair turns each literal into a const char pointer, so the three entries share one type
    // despite their different lengths and the braced list can be looped over.
    for (const auto& [sent, applied] :
         {std::pair{"100000", 100000.0f}, std::pair{"-5", -5.0f}, std::pair{"0", 0.0f}}) {
        // Every pass is a new launch on the same services. Activation replaces the active values
        // as a whole, so nothing from the previous pass remains.
        rig.remote->server = {{"inter_interval", sent}};
        rig.launchScripted();
        rig.steps(10);
        EXPECT_EQ(rig.ads->timeCappingInter(), applied) << sent;
    }
}

TEST_F(StartupChainTest, AFormAnsweredLaterResumesTheChainOnce) {
    rig.consent->formRequired = true;
    rig.consent->answerAtOnce = false;
    rig.remote->server = ALL_FORMATS;
    rig.launchScripted();
    // Half a second of frames with no answer must not move the chain past the form.
    rig.steps(30);
    EXPECT_EQ(rig.native().startupStage(), StartupStage::WaitingForConsentForm);
    ASSERT_TRUE(rig.consent->openForm);
    rig.consent->openForm(std::nullopt);
    rig.consent->openForm(std::nullopt);
    rig.steps(5);
    EXPECT_EQ(std::count(rig.journal->begin(), rig.journal->end(), "fetch 0"), 1);
    EXPECT_EQ(rig.networks->sdkStarts.size(), 2u);
}

TEST_F(StartupChainTest, ASceneWithoutServicesRunsNoChain) {
    // Calls the base launch() and not launchWith(), so no services are set. The rig's networks
    // pointer stays null as well, so adapters() must not be used in this test.
    rig.launch();
    rig.steps(10);
    EXPECT_EQ(rig.native().startupStage(), StartupStage::NotStarted);
    EXPECT_TRUE(rig.native().firebaseEnabled);
    EXPECT_THAT(*rig.journal, IsEmpty());
}

}  // namespace
}  // namespace tess::services_test
