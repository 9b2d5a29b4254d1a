// The game's command line, read with CLI11 in one translation unit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/house/house_ad_server.h"
#include "engine/frame_loop.h"

namespace tess::app {

// How the consent form is answered: by the player (Ask) or in advance.
enum class ConsentChoice { Unset, Allow, Refuse, Ask };
enum class RemoteFetchChoice { Online, Offline, Fail };

struct GameOptions {
    bool headless = false;
    std::optional<std::filesystem::path> dataDir;    // none: SDL's per-user folder
    std::vector<ScreenshotRequest> screenshots;      // sorted by time
    std::optional<double> quitAfter;                 // game seconds
    std::optional<std::filesystem::path> assetsDir;  // none: found beside the program
    std::optional<std::filesystem::path> levelsDir;  // none: the assets' levels
    bool editor = false;
    bool autoplay = false;
    bool verbose = false;
    std::optional<float> autoplayThink;  // none: the autoplayer's own pace
    std::vector<std::string> taps;       // scene paths, in order
    std::optional<int> level;
    std::optional<uint64_t> seed;
    // The house ad network by default; none with --ads none.
    std::optional<HouseAdSettings> ads = HouseAdSettings{};
    ConsentChoice consent = ConsentChoice::Unset;
    std::optional<std::filesystem::path> remoteConfig;  // none: the assets' default
    RemoteFetchChoice remoteFetch = RemoteFetchChoice::Online;
    std::optional<float> remoteFetchSeconds;
    // Game seconds at which the game goes to the background and comes back.
    std::optional<double> backgroundAt;
    std::optional<double> foregroundAt;
    std::optional<std::string> openedFromNotification;  // the notification's data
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
