// The desktop's stand-ins for the start-up services: the remote configuration
// file and its fetch settings, the consent platform's saved answer, and the
// credentials' form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/log.h"
#include "startup_rig.h"
#include "state/pref_keys.h"
#include "support/step_until.h"
#include "support/temp_dir.h"

namespace tess::services_test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// Only a string or a whole number becomes a value, and a number is kept as its text: 45 comes out
// as "45". The fraction, the null and the array are left out of the values without making the file
// an error, so the three good keys still arrive, in file order.
TEST(RemoteConfigFile, KeepsFileOrderAndTakesTextOrWholeNumbersOnly) {
    const ParsedRemoteConfig parsed = parseRemoteConfigJson(
        R"({"inter_type":"3","banner_interval":45,"banner_type":1.5,"aoa_type":null,)"
        R"("reward_type":["2"],"banner_collap":"0"})");
    EXPECT_FALSE(parsed.error);
    EXPECT_THAT(parsed.values, ElementsAre(Pair("inter_type", "3"), Pair("banner_interval", "45"),
                                           Pair("banner_collap", "0")));
    // An assertion, since the indexing below would run past the end of a shorter list. The skipped
    // entries keep file order too.
    ASSERT_EQ(parsed.skipped.size(), 3u);
    EXPECT_THAT(parsed.skipped[0], ::testing::HasSubstr("banner_type"));
    EXPECT_THAT(parsed.skipped[1], ::testing::HasSubstr("aoa_type"));
    EXPECT_THAT(parsed.skipped[2], ::testing::HasSubstr("reward_type"));
}

// In turn: no text, an object cut short, an array, a bare string, and two objects in a row. The
// last shows that text left over after a complete object refuses the file.
TEST(RemoteConfigFile, RefusesTextThatIsNotAnObject) {
    for (const char* text :
         {"", "{\"banner_type\":", "[\"banner_type\",\"1\"]", "\"1\"", "{} {}"}) {
        EXPECT_TRUE(parseRemoteConfigJson(text).error) << "'" << text << "'";
    }
    // An object without keys is a valid file that merely names nothing.
    EXPECT_FALSE(parseRemoteConfigJson("{}").error);
}

// inter_type stays ahead of banner_type although its value "3" is read after it. The last value
// decides even when it can't be used: aoa_type is first "1", then an array, so the "1" is dropped
// and the key appears once among the skipped.
TEST(RemoteConfigFile, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
    const ParsedRemoteConfig parsed = parseRemoteConfigJson(
        R"({"inter_type":"1","banner_type":"2","inter_type":"3","aoa_type":"1","aoa_type":[1]})");
    EXPECT_FALSE(parsed.error);
    EXPECT_THAT(parsed.values, ElementsAre(Pair("inter_type", "3"), Pair("banner_type", "2")));
    ASSERT_EQ(parsed.skipped.size(), 1u);
    EXPECT_THAT(parsed.skipped[0], ::testing::HasSubstr("aoa_type"));
}

// Values nested within a key are skipped up to a bound; past it the file is
// refused whole, however deep (a tree printed per level would run out of stack).
TEST(RemoteConfigFile, NestingIsBoundedAndLongTextIsLoggedCut) {
    // Puts the given number of nested arrays under banner_type and a good key after them, so a
    // test can tell skipping one value from refusing the whole file.
    const auto nested = [](int depth) {
        return R"({"banner_type":)" + std::string(depth, '[') + std::string(depth, ']') +
               R"(,"inter_type":"2"})";
    };
    // The object around the arrays is a level as well, so MAX_DEPTH - 1 arrays make MAX_DEPTH
    // levels, the deepest text still accepted. One array more is refused below.
    const ParsedRemoteConfig shallow =
        parseRemoteConfigJson(nested(FileRemoteConfig::MAX_DEPTH - 1));
    EXPECT_FALSE(shallow.error);
    EXPECT_THAT(shallow.values, ElementsAre(Pair("inter_type", "2")));
    for (const int depth : {FileRemoteConfig::MAX_DEPTH, 100000}) {
        const ParsedRemoteConfig deep = parseRemoteConfigJson(nested(depth));
        // An assertion, because the next line reads the error's text and there must be one.
        ASSERT_TRUE(deep.error) << depth;
        EXPECT_THAT(*deep.error, ::testing::HasSubstr("nested deeper than"));
        EXPECT_THAT(deep.values, IsEmpty());
    }
    // The key has 5000 bytes and its value 5002 ("1." and 5000 digits), so the "(5000 bytes)"
    // looked for below is the key's own length. The value is a fraction, which gets the key
    // skipped and so described.
    const std::string longKey(5000, 'k');
    const ParsedRemoteConfig skipped =
        parseRemoteConfigJson("{\"" + longKey + "\":1." + std::string(5000, '5') + "}");
    ASSERT_EQ(skipped.skipped.size(), 1u);
    EXPECT_LT(skipped.skipped[0].size(), 600u);
    EXPECT_THAT(skipped.skipped[0], ::testing::HasSubstr("(5000 bytes)"));
}

TEST(RemoteConfigFile, ManyKeysAllComeInFileOrder) {
    std::string text = "{";
    constexpr int KEYS = 50000;
    for (int i = 0; i < KEYS; ++i) {
        text += i ? ",\"k" : "\"k";
        text += std::to_string(i);
        text += "\":\"v\"";
    }
    text += "}";
    const ParsedRemoteConfig parsed = parseRemoteConfigJson(text);
    // An assertion, since front() and back() on an empty list are undefined.
    ASSERT_EQ(parsed.values.size(), static_cast<size_t>(KEYS));
    EXPECT_EQ(parsed.values.front().first, "k0");
    EXPECT_EQ(parsed.values.back().first, "k49999");
}

// The desktop services over a real file; the consent answer is given in advance.
class DesktopStartupTest : public ::testing::Test {
  protected:
    DesktopStartupTest() : dir_(scratch_.path()) {}

    // The stream is a temporary, so the text is flushed and the file closed before the path is
    // returned and another thread may read it. The name is fixed: a second call in the same test
    // replaces the first file.
    fs::path writeConfig(const std::string& text) {
        const fs::path file = dir_ / "remote.json";
        std::ofstream(file) << text;
        return file;
    }

    // Replaces two of the rig's services and keeps the others. The consent platform works on the
    // rig's own store, so an answer given in one launch is still there in the next launch of the
    // same test.
    void launch(const fs::path& file, RemoteFetchSettings fetch, bool allowAds = true) {
        StartupServices services = rig.services();
        services.remoteConfig = std::make_shared<FileRemoteConfig>(file, fetch, rig.clock);
        services.consent = std::make_shared<LocalConsentPlatform>(
            rig.prefs, std::make_shared<ScriptedConsentAnswer>(allowAds));
        rig.launchWith(std::move(services));
    }

    // Steps until the chain has ended; the file is read on another thread.
    void runChain() {
        // A failed assertion here leaves only this helper and the calling test goes on, so most
        // callers check the stage or the adapters themselves afterwards.
        ASSERT_TRUE(test::stepUntil([this] { rig.step(); }, [this] { return chainEnded(); },
                                    std::chrono::microseconds(200)));
    }
    // The chain ends in one of two stages: AdsSetUp when the fetch brought values to use, Stopped
    // when it failed.
    bool chainEnded() const {
        const StartupStage stage = rig.native().startupStage();
        return stage == StartupStage::AdsSetUp || stage == StartupStage::Stopped;
    }

    // Declared before dir_, which the constructor fills from it. Members are built in the order of
    // declaration, so swapping the two would read a path from an object not yet made.
    test::TempDir scratch_{"tessaloo-startup"};
    fs::path dir_;
    StartupRig rig;
    LogCapture log;
};

TEST_F(DesktopStartupTest, ReadsTheFileAndSetsUpTheAdsItNames) {
    // Text and whole numbers mix freely: "2" and 3 both choose an adapter, and "25" arrives as the
    // number 25. The true under aoa_type costs that key alone, with a log line.
    launch(writeConfig(R"({"banner_type":"2","inter_type":3,"inter_interval":"25",)"
                       R"("aoa_type":true})"),
           {});
    runChain();
    EXPECT_EQ(rig.native().startupStage(), StartupStage::AdsSetUp);
    EXPECT_THAT(rig.adapters(), ElementsAre("banner 2", "inter 3"));
    EXPECT_EQ(rig.ads->timeCappingInter(), 25);
    EXPECT_TRUE(log.contains("abc remote key aoa_type skipped"));
}

TEST_F(DesktopStartupTest, ASlowFetchArrivesOnlyAfterItsGameTime) {
    launch(writeConfig(R"({"banner_type":"1"})"), {.latencySeconds = 3});
    // Long enough in real time for the reading thread, short in game time.
    for (int frame = 0; frame < 120; ++frame) {
        rig.step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The sleeps add up to at least 24 ms, ample for a tiny file, yet the stage is still Fetching:
    // the three seconds of latency are counted on the scene's clock, which the last checks
    // confirm.
    EXPECT_EQ(rig.native().startupStage(), StartupStage::Fetching);
    runChain();
    EXPECT_GE(rig.scene->time(), 3.0);
    EXPECT_THAT(rig.adapters(), ElementsAre("banner 1"));
}

// One way for a fetch to fail. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct FetchFailureCase {
    const char* name;
    RemoteFetchSettings settings;
    const char* fileText;  // none: no file at all
    const char* errorLine;
};

// The fixture it builds on takes no parameter, so the parameter interface is added beside it.
class FetchFailureTest : public DesktopStartupTest,
                         public ::testing::WithParamInterface<FetchFailureCase> {};

TEST_P(FetchFailureTest, EndsTheChainWithoutAdsButAnalyticsGoOn) {
    const FetchFailureCase& c = GetParam();
    // writeConfig takes a std::string, which must not be made from a null pointer, so it is called
    // only when there is text. Otherwise the path names a file that was never written.
    launch(c.fileText ? writeConfig(c.fileText) : dir_ / "missing.json", c.settings);
    runChain();
    EXPECT_EQ(rig.native().startupStage(), StartupStage::Stopped);
    EXPECT_TRUE(log.contains(c.errorLine)) << c.errorLine;
    EXPECT_THAT(rig.adapters(), IsEmpty());
    // The interval between ads stays at its default, as no fetched value reached the ads manager.
    // The event sent next must still be delivered, so a failed fetch doesn't hold analytics back.
    EXPECT_EQ(rig.ads->timeCappingInter(), AdsManager::DEFAULT_TIME_CAPPING_INTER);
    rig.analytics().onEvent("booster_search", false);
    ASSERT_FALSE(rig.sink->deliveries().empty());
    EXPECT_TRUE(rig.sink->deliveries().back().route.appMetrica);
}

// Four of the five cases end with this text. TooSlow has its own line, since its latency of 40
// seconds goes past the timeout of 30 before any result is there.
const char* const UNSUCCESSFUL = "FetchRemoteComplete was unsuccessful\nLastFetchStatus: Failure";
INSTANTIATE_TEST_SUITE_P(
    Fetches, FetchFailureTest,
    ::testing::Values(
        FetchFailureCase{"Offline", {.mode = RemoteFetchMode::Offline}, "{}", UNSUCCESSFUL},
        FetchFailureCase{"ServerError", {.mode = RemoteFetchMode::ServerError}, "{}", UNSUCCESSFUL},
        FetchFailureCase{"TooSlow",
                         {.latencySeconds = 40, .timeoutSeconds = 30},
                         "{}",
                         "Retrieval hasn't finished."},
        FetchFailureCase{"MalformedFile", {}, R"({"banner_type": "1",)", UNSUCCESSFUL},
        FetchFailureCase{"MissingFile", {}, nullptr, UNSUCCESSFUL}),
    [](const auto& info) { return std::string(info.param.name); });

// What a hostile folder can put where the configuration is read: each is
// refused with its reason at once, and the game runs on without ads.
TEST_F(DesktopStartupTest, AConfigurationThatIsNoPlainFileOrTooLargeIsRefusedAtOnce) {
    // Nothing ever opens this pipe for writing, so an ordinary open for reading would wait without
    // end. It has to be refused by its type before that.
    const fs::path fifo = dir_ / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Well-formed JSON whose only fault is its size: the key and punctuation around the digits
    // bring it 18 bytes over the limit.
    const fs::path huge = writeConfig("{\"banner_type\":\"" +
                                      std::string(FileRemoteConfig::MAX_FILE_BYTES, '1') + "\"}");
    // About 200 kB, which has to stay below MAX_FILE_BYTES; otherwise the size and not the nesting
    // would be the reason given.
    const fs::path deep = dir_ / "deep.json";
    std::ofstream(deep) << "{\"banner_type\":" << std::string(100000, '[')
                        << std::string(100000, ']') << "}";
    struct Case {
        fs::path file;
        const char* reason;
    };
    for (const Case& c :
         {Case{fifo, "is not a regular file"}, Case{"/dev/zero", "is not a regular file"},
          Case{dir_, "is not a regular file"}, Case{huge, "is larger than its limit"},
          Case{deep, "nested deeper than"}}) {
        // Three cases expect the same reason, so a line left by the case before would let the next
        // one pass.
        log.clear();
        launch(c.file, {});
        runChain();
        EXPECT_EQ(rig.native().startupStage(), StartupStage::Stopped) << c.file;
        EXPECT_TRUE(log.contains(c.reason)) << c.file << testing::PrintToString(log.lines());
        EXPECT_THAT(rig.adapters(), IsEmpty());
    }
}

TEST_F(DesktopStartupTest, ConsentIsAskedOnTheFirstLaunchOnlyAndTheAnswerHolds) {
    const fs::path file = writeConfig(R"({"banner_type":"1"})");
    // The file names a banner, so the empty adapter list after this launch comes from the refusal
    // and not from the configuration.
    launch(file, {}, false);
    runChain();
    EXPECT_TRUE(log.contains("abc consent form shown"));
    EXPECT_THAT(rig.adapters(), IsEmpty());
    EXPECT_EQ(rig.prefs->readInt(keys::CONSENT_STATUS), LocalConsentPlatform::STATUS_REFUSED);

    // A second launch is not asked, so an answer in advance changes nothing.
    log.clear();
    launch(file, {}, true);
    runChain();
    EXPECT_FALSE(log.contains("abc consent form shown"));
    EXPECT_THAT(rig.adapters(), IsEmpty());
}

TEST(LocalConsentPlatform, AsksAgainWhenThePolicyChangedAndAllowsOnlyAnAllow) {
    auto prefs = std::make_shared<MemoryPrefsStore>();
    int asked = 0;
    // Answers inside present(), so the platform's state can be checked as soon as the call
    // returns. Its two fields have no defaults and must be set before the form is first shown.
    struct CountingForm final : ConsentFormPresenter {
        int* asked;
        bool allow;
        void present(std::function<void(bool)> answered) override {
            ++*asked;
            answered(allow);
        }
    };
    auto form = std::make_shared<CountingForm>();
    form->asked = &asked;
    form->allow = true;
    LocalConsentPlatform platform(prefs, form);
    EXPECT_TRUE(platform.isFormRequired());
    EXPECT_FALSE(platform.canRequestAds());
    platform.loadAndShowConsentFormIfRequired([](std::optional<std::string>) {});
    EXPECT_TRUE(platform.canRequestAds());
    // The stored allow still counts, so this call shows no form and the count stays at 1.
    platform.loadAndShowConsentFormIfRequired([](std::optional<std::string>) {});
    EXPECT_EQ(asked, 1);
    // An answer to an older policy is no answer.
    prefs->writeInt(keys::CONSENT_POLICY, LocalConsentPlatform::POLICY_VERSION - 1);
    EXPECT_TRUE(platform.isFormRequired());
    EXPECT_FALSE(platform.canRequestAds());
    // A stored value that is no answer counts as none.
    prefs->writeInt(keys::CONSENT_POLICY, LocalConsentPlatform::POLICY_VERSION);
    // The current policy version was put back first, so only the unknown status 7 can make the
    // form required again.
    prefs->writeInt(keys::CONSENT_STATUS, 7);
    EXPECT_TRUE(platform.isFormRequired());
}

TEST(LocalConsentPlatform, WithoutAFormItReportsTheErrorAndAllowsNoAds) {
    LocalConsentPlatform platform(std::make_shared<MemoryPrefsStore>(), nullptr);
    std::optional<std::string> error;
    // The callback writes to a local that is checked on the next line, so the error has to be
    // reported before the call returns.
    platform.loadAndShowConsentFormIfRequired([&](std::optional<std::string> e) { error = e; });
    EXPECT_TRUE(error);
    EXPECT_FALSE(platform.canRequestAds());
}

TEST(ServiceCredentials, TheShippedOnesHaveTheirFormsAndBadOnesAreRefused) {
    const ServiceCredentials shipped;
    EXPECT_TRUE(isAdjustAppToken(shipped.adjustAppToken));
    EXPECT_TRUE(isAppMetricaApiKey(shipped.appMetricaApiKey));
    // Refused in turn: no text, 11 characters, 13 characters, and the right 12 with a capital
    // letter or a hyphen among them.
    for (const char* token : {"", "q7m2k9x4b1t", "q7m2k9x4b1tzz", "Q7m2k9x4b1tz", "q7m2k9x4b1t-"}) {
        EXPECT_FALSE(isAdjustAppToken(token)) << token;
    }
    // One key lacks its hyphens, one ends in a letter that is no hex digit, and one has its last
    // hyphen a place too late, though its total length is right.
    for (const char* key :
         {"5b8f3c1e2d474a9b8e6f0c3d7a1b9e24", "5b8f3c1e-2d47-4a9b-8e6f-0c3d7a1b9e2g",
          "5b8f3c1e-2d47-4a9b-8e6f0-c3d7a1b9e24"}) {
        EXPECT_FALSE(isAppMetricaApiKey(key)) << key;
    }
    LogCapture log;
    LocalAdjust adjust;
    // A token of the wrong form keeps the service from starting, and the complaint about it must
    // not quote the token.
    adjust.start("BAD", "production");
    EXPECT_FALSE(adjust.started());
    EXPECT_FALSE(log.contains("BAD")) << "a credential reached the log";
}

}  // namespace
}  // namespace tess::services_test
