// The game's command line, read with CLI11 in one translation unit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess::app {

struct ScreenshotRequest {
    double seconds = 0;  // game time
    std::string path;
};

struct GameOptions {
    bool headless = false;
    std::optional<std::filesystem::path> dataDir;  // none: SDL's per-user folder
    std::vector<ScreenshotRequest> screenshots;    // sorted by time
    std::optional<double> quitAfter;               // game seconds
    std::filesystem::path levelsDir;
    bool editor = false;
    bool autoplay = false;
    std::optional<float> autoplayThink;  // none: the autoplayer's own pace
    std::vector<std::string> taps;       // scene paths, in order
    std::optional<int> level;
    std::optional<uint64_t> seed;
};

inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FAILED = 1;
inline constexpr int EXIT_BAD_FLAGS = 2;

// "SECONDS:PATH", split at the first colon; none when malformed.
std::optional<ScreenshotRequest> parseScreenshotRequest(std::string_view text);

// Fills `options`; returns an exit code when the program should stop now
// (--help, or bad flags after a message on stderr).
std::optional<int> parseGameOptions(int argc, char** argv, GameOptions& options);

}  // namespace tess::app
