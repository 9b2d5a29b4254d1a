#include "game_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace tess::app {

std::optional<ScreenshotRequest> parseScreenshotRequest(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size()) {
        return std::nullopt;
    }
    double seconds = 0;
    const std::string_view number = text.substr(0, colon);
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), seconds);
    if (error != std::errc{} || end != number.data() + number.size() || !std::isfinite(seconds) ||
        seconds < 0) {
        return std::nullopt;
    }
    return ScreenshotRequest{seconds, std::string(text.substr(colon + 1))};
}

std::optional<int> parseGameOptions(int argc, char** argv, GameOptions& options) {
    CLI::App app{"Tessaloo: connect pairs of equal animals"};
    std::vector<std::string> screenshots;
    double quitAfter = 0;
    int level = 0;
    uint64_t seed = 0;
    std::string dataDir;
    options.levelsDir = TESSALOO_ASSETS_DIR;

    app.add_flag("--headless", options.headless, "run without a window (off-screen drawing)");
    app.add_option("--data-dir", dataDir, "folder of the saved state (default: per-user folder)");
    app.add_option("--screenshot-at", screenshots,
                   "SECONDS:PATH — save a PNG of the frame at that game time (repeatable)")
        ->check([](const std::string& value) {
            return parseScreenshotRequest(value) ? std::string{}
                                                 : "expected SECONDS:PATH, got '" + value + "'";
        });
    auto* quitOption =
        app.add_option("--quit-after", quitAfter, "quit after SECONDS of game time")
            ->check([](const std::string& value) {
                double seconds = 0;
                const auto [end, error] =
                    std::from_chars(value.data(), value.data() + value.size(), seconds);
                const bool ok = error == std::errc{} && end == value.data() + value.size() &&
                                std::isfinite(seconds) && seconds > 0;
                return ok ? std::string{}
                          : "expected a positive number of seconds, got '" + value + "'";
            });
    app.add_option("--levels-dir", options.levelsDir,
                   "folder holding LevelString/Level_N.txt (default: the shipped levels)")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--editor", options.editor,
                 "authoring mode: the level tool's keys and the tiles' debug labels");
    app.add_flag("--autoplay", options.autoplay,
                 "a steady player plays every level started (no boosters)");
    float autoplayThink = 0;
    auto* thinkOption =
        app.add_option("--autoplay-think", autoplayThink,
                       "game seconds the autoplayer waits before each tap (default 1.5)")
            ->check(CLI::Range(0.0f, 60.0f));
    app.add_option("--tap", options.taps,
                   "PATH — tap the scene object at PATH (e.g. UI/All/Home/Play) once it has "
                   "been shown for a second; repeatable, in order")
        ->check([](const std::string& value) {
            const bool ok = !value.empty() && value.front() != '/' && value.back() != '/';
            return ok ? std::string{}
                      : "expected a scene path like Root/Child, got '" + value + "'";
        });
    auto* levelOption = app.add_option("--level", level, "start this level at once")
                            ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    auto* seedOption = app.add_option("--seed", seed, "seed of the random source");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? EXIT_OK : EXIT_BAD_FLAGS;
    }
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (*quitOption) options.quitAfter = quitAfter;
    if (*thinkOption) options.autoplayThink = autoplayThink;
    if (*levelOption) options.level = level;
    if (*seedOption) options.seed = seed;
    for (const std::string& text : screenshots)
        options.screenshots.push_back(*parseScreenshotRequest(text));
    std::stable_sort(options.screenshots.begin(), options.screenshots.end(),
                     [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
    return std::nullopt;
}

}  // namespace tess::app
