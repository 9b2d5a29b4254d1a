/*
 * Turns the command line into a GameOptions. Flags, taps and the consent and fetch choices are
 * bound straight to the caller's struct, while settings where "not given" must differ from a value
 * go through plain locals and are copied into the optionals after the parse. Checks attached to
 * the options run inside app.parse, so the copying code at the end works on text that has already
 * passed them. Screenshot texts go through parseScreenshotRequest twice: once as a check, once to
 * build the sorted list.
 */
#include "game_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

#include "ads/ad_ids.h"
#include "game/board/level_loader.h"
#include "tools/seed_text.h"

namespace tess::app {

std::optional<ScreenshotRequest> parseScreenshotRequest(std::string_view text) {
    const size_t colon = text.find(':');
    // Both halves must be there: ":a.png" has no time and "3:" has no path, so both are refused.
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size()) {
        return std::nullopt;
    }
    double seconds = 0;
    const std::string_view number = text.substr(0, colon);
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), seconds);
    // from_chars stops at the first character it cannot use and still reports success, so "2s"
    // would pass as 2 without the test on end. It also reads "inf" and "nan", which isfinite turns
    // away.
    if (error != std::errc{} || end != number.data() + number.size() || !std::isfinite(seconds) ||
        seconds < 0) {
        return std::nullopt;
    }
    return ScreenshotRequest{seconds, std::string(text.substr(colon + 1))};
}

namespace {

// A finite number from min to max. CLI11's Range alone lets "nan" through: it
// compares false with both ends.
std::function<std::string(const std::string&)> finiteNumberIn(double min, double max) {
    // The bounds are captured by value because the returned function runs during the parse, long
    // after this call's parameters are gone.
    return [min, max](const std::string& value) {
        double number = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), number);
        // Both ends belong to the range, so finiteNumberIn(0, 1) takes "0" and "1" but refuses
        // "1.01", "1x" and an empty text.
        const bool ok = error == std::errc{} && end == value.data() + value.size() &&
                        std::isfinite(number) && number >= min && number <= max;
        // CLI11 reads an empty string from a check as success and any other text as the error to
        // show.
        if (ok) return std::string{};
        std::ostringstream expected;
        expected << "expected a number from " << min << " to " << max << ", got '" << value << "'";
        return expected.str();
    };
}

}  // namespace

// The option objects keep references to the locals below and to `options`, so these must live
// until app.parse has returned. A failed parse may leave `options` partly filled; the caller
// should use it only when no exit code comes back.
std::optional<int> parseGameOptions(int argc, char** argv, GameOptions& options) {
    CLI::App app{"Tessaloo: connect pairs of equal animals"};
    std::vector<std::string> screenshots;
    double quitAfter = 0;
    int level = 0;
    uint64_t seed = 0;
    std::string dataDir;
    std::string assetsDir;
    std::string levelsDir;

    app.add_flag("--headless", options.headless, "run without a window (off-screen drawing)");
    // The copy after the parse takes an empty dataDir to mean "not given". An empty path is
    // therefore refused here, or it would quietly select the default folder.
    app.add_option("--data-dir", dataDir, "folder of the saved state (default: per-user folder)")
        ->check([](const std::string& value) {
            return value.empty() ? std::string("expected a folder, got an empty path")
                                 : std::string{};
        });
    // Each use of the flag adds to the vector. Checking the texts here lets a malformed one end in
    // a normal usage error, and lets the loop after the parse dereference the result without a
    // test.
    app.add_option("--screenshot-at", screenshots,
                   "SECONDS:PATH — save a PNG of the frame SECONDS after launch (repeatable)")
        ->check([](const std::string& value) {
            return parseScreenshotRequest(value) ? std::string{}
                                                 : "expected SECONDS:PATH, got '" + value + "'";
        });
    // The option pointer is kept because the variable alone cannot tell whether the flag was
    // given; after the parse, the option converts to true only if it was.
    auto* quitOption =
        app.add_option("--quit-after", quitAfter, "quit SECONDS after launch")
            ->check([](const std::string& value) {
                double seconds = 0;
                const auto [end, error] =
                    std::from_chars(value.data(), value.data() + value.size(), seconds);
                // Zero is refused here, which is why finiteNumberIn, whose lower end is included,
                // is not used.
                const bool ok = error == std::errc{} && end == value.data() + value.size() &&
                                std::isfinite(seconds) && seconds > 0;
                return ok ? std::string{}
                          : "expected a positive number of seconds, got '" + value + "'";
            });
    app.add_option("--levels-dir", levelsDir,
                   "folder holding LevelString/Level_N.txt (default: the shipped levels)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--assets-dir", assetsDir,
                   "folder of the shipped levels, sounds and music (default: found beside the "
                   "program)")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--editor", options.editor,
                 "authoring mode: the level tool's keys and the tiles' debug labels");
    app.add_flag("--verbose", options.verbose,
                 "print every log line to the terminal (the data folder's tessaloo.log has them "
                 "all either way)");
    app.add_flag("--autoplay", options.autoplay,
                 "a steady player plays every level started (no boosters)");
    float autoplayThink = 0;
    // A wait of 0 is a valid choice, so its presence is read from thinkOption and not from the
    // value.
    auto* thinkOption =
        app.add_option("--autoplay-think", autoplayThink,
                       "game seconds the autoplayer waits before each tap (default 1.5)")
            ->check(finiteNumberIn(0, 60));
    app.add_option("--tap", options.taps,
                   "PATH — tap the scene object at PATH (e.g. UI/All/Home/Play) once it has "
                   "been shown for a second; repeatable, in order")
        ->check([](const std::string& value) {
            // Paths are relative to the scene's roots, with no slash at either end:
            // "UI/All/Home/Play" passes, "/UI" and "UI/" do not. The empty test comes first
            // because front() and back() need at least one character.
            const bool ok = !value.empty() && value.front() != '/' && value.back() != '/';
            return ok ? std::string{}
                      : "expected a scene path like Root/Child, got '" + value + "'";
        });
    auto* levelOption =
        app.add_option("--level", level, "start this level at once")
            ->check([](const std::string& value) {
                int n = -1;
                const auto [end, error] =
                    std::from_chars(value.data(), value.data() + value.size(), n);
                // A number too large for int sets error, so it is refused and does not wrap into
                // the range. Level 0 is accepted, which is why levelOption, not the number, later
                // tells whether a level was asked for.
                const bool ok = error == std::errc{} && end == value.data() + value.size() &&
                                n >= 0 && n <= DEFAULT_MAX_LEVEL;
                return ok ? std::string{}
                          : "expected a level from 0 to " + std::to_string(DEFAULT_MAX_LEVEL) +
                                ", got '" + value + "'";
            });
    auto* seedOption =
        app.add_option("--seed", seed, "seed of the random source")->check(seedTextProblem);
    // Starting from "house" means that the --ad-* values take effect without --ads being given.
    std::string adNetwork = "house";
    HouseAdSettings ads;
    app.add_option("--ads", adNetwork, "ad network: house (our own ads, default) or none")
        ->check(CLI::IsMember({"none", "house"}));
    app.add_option("--ad-fill", ads.fill, "share of ad requests the house network fills, 0..1")
        ->check(finiteNumberIn(0, 1));
    app.add_option("--ad-latency", ads.latency, "seconds until an ad request is answered")
        ->check(finiteNumberIn(0, 600));
    app.add_option("--ad-video-seconds", ads.videoSeconds,
                   "seconds a full-screen house ad runs (a rewarded one pays at its end)")
        ->check(finiteNumberIn(0.1, 600));
    // "house" is only a word for the command line; it is replaced by HOUSE_NATIVE_UNIT after the
    // parse.
    app.add_option("--ad-native-unit", ads.nativeUnit,
                   "AdMob native unit of the home screen's ad card (none by default); "
                   "'house' for the house network's own")
        ->check([](const std::string& value) {
            return value == "house" || isAdmobUnitId(value)
                       ? std::string{}
                       : "expected 'house' or an AdMob unit like "
                         "ca-app-pub-0000000000000000/0000000005, got '" +
                             value + "'";
        });
    // The transformer swaps the word for its enumerator before it is stored, in any letter case.
    // Without the flag the field stays Unset, which is distinct from an explicit "ask".
    app.add_option("--consent", options.consent,
                   "answer the consent form in advance (allow, refuse) or let the player "
                   "(ask); --autoplay and off-screen runs refuse unless told")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, ConsentChoice>{{"allow", ConsentChoice::Allow},
                                                 {"refuse", ConsentChoice::Refuse},
                                                 {"ask", ConsentChoice::Ask}},
            CLI::ignore_case));
    std::string remoteConfig;
    app.add_option("--remote-config", remoteConfig,
                   "remote configuration JSON (default: remote_config.json of the assets)");
    app.add_option("--remote-fetch", options.remoteFetch,
                   "how the remote configuration fetch goes: online, offline or fail")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, RemoteFetchChoice>{{"online", RemoteFetchChoice::Online},
                                                     {"offline", RemoteFetchChoice::Offline},
                                                     {"fail", RemoteFetchChoice::Fail}},
            CLI::ignore_case));
    float remoteFetchSeconds = 0;
    // The range reaches far past the 30 seconds named in the help text, so a fetch that gives up
    // can be played as well.
    auto* fetchSecondsOption = app.add_option("--remote-fetch-seconds", remoteFetchSeconds,
                                              "game seconds the fetch takes (past 30 it gives up)")
                                   ->check(finiteNumberIn(0, 3600));
    double backgroundAt = 0;
    double foregroundAt = 0;
    auto* backgroundOption =
        app.add_option("--background-at", backgroundAt,
                       "go to the background SECONDS after launch, as a minimised window")
            ->check(finiteNumberIn(0, 1e6));
    auto* foregroundOption = app.add_option("--foreground-at", foregroundAt,
                                            "come back to the foreground SECONDS after launch")
                                 ->check(finiteNumberIn(0, 1e6));
    std::string openedFrom;
    auto* openedOption = app.add_option("--opened-from-notification", openedFrom,
                                        "start as if opened from a notification with DATA");

    try {
        // CLI11 throws for --help as well as for bad flags. app.exit prints the fitting text and
        // returns 0 for help, and its various non-zero codes are folded into EXIT_BAD_FLAGS.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? EXIT_OK : EXIT_BAD_FLAGS;
    }
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!assetsDir.empty()) options.assetsDir = assetsDir;
    if (!levelsDir.empty()) options.levelsDir = levelsDir;
    if (*quitOption) options.quitAfter = quitAfter;
    if (*thinkOption) options.autoplayThink = autoplayThink;
    if (*levelOption) options.level = level;
    if (*seedOption) options.seed = seed;
    // The struct starts with house settings, so they are cleared first; with --ads none nothing
    // puts them back.
    options.ads.reset();
    // This has to happen before the next line copies `ads` into the options.
    if (ads.nativeUnit == "house") ads.nativeUnit = HOUSE_NATIVE_UNIT;
    if (adNetwork == "house") options.ads = ads;
    if (!remoteConfig.empty()) options.remoteConfig = remoteConfig;
    if (*fetchSecondsOption) options.remoteFetchSeconds = remoteFetchSeconds;
    if (*backgroundOption) options.backgroundAt = backgroundAt;
    if (*foregroundOption) options.foregroundAt = foregroundAt;
    if (*openedOption) options.openedFromNotification = openedFrom;
    // The dereference relies on the check of --screenshot-at having accepted every text with this
    // same parser.
    for (const std::string& text : screenshots)
        options.screenshots.push_back(*parseScreenshotRequest(text));
    // A stable sort keeps the command line's order for equal times: 3:b, 1:a, 3:c becomes 1:a,
    // 3:b, 3:c.
    std::stable_sort(options.screenshots.begin(), options.screenshots.end(),
                     [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
    return std::nullopt;
}

}  // namespace tess::app
