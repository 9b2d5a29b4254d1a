#include "game_loop.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "data_folder_lock.h"
#include "engine/asset_folder.h"
#include "engine/frame_loop.h"
#include "engine/late_audio_output.h"
#include "engine/log.h"
#include "engine/outside_file.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/mixer_audio_output.h"
#include "platform/sdl/rumble_haptics.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_frame_platform.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/sdl/window_placement_file.h"
#include "session/game_session.h"
#include "session/run_rules.h"
#include "session/scripted_absence.h"
#include "state/pref_keys.h"
#include "state/saved_range.h"
#include "state/sqlite_prefs_store.h"

namespace tess::app {
namespace {

// The full log of a run; with the previous run's beside it, at most twice this.
constexpr std::string_view LOG_FILE_NAME = "tessaloo.log";
constexpr uintmax_t LOG_FILE_LIMIT = 4u << 20;

// An off-screen run: asked for, or the video driver is one that shows nothing.
bool wantsOffscreen(const GameOptions& options) {
    if (options.headless) return true;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string_view name = driver ? driver : "";
    return name == "offscreen" || name == "dummy";
}

std::string settingOr(const char* variable, std::string fallback) {
    const char* value = std::getenv(variable);
    return value && *value ? std::string(value) : std::move(fallback);
}

std::filesystem::path dataDirectory(const GameOptions& options) {
    if (options.dataDir) return *options.dataDir;
    if (char* pref = SDL_GetPrefPath("Tessaloo", "Tessaloo")) {
        std::filesystem::path path(pref);
        SDL_free(pref);
        return path;
    }
    logWarning(std::string("data: no per-user folder (") + SDL_GetError() +
               "), using ./tessaloo-data");
    return "tessaloo-data";
}

// SDL falls back to its off-screen driver when it finds no display; a window
// there shows nothing to anyone.
bool onRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    return !name.empty() && name != "offscreen" && name != "dummy";
}

// The level a returning player plays next: the tutorial until it is done,
// then the highest unlocked level.
int nextLevelOf(const PrefsStore& prefs) {
    if (prefs.readInt(keys::TUT_FINISH, keys::TUT_FINISH_DEFAULT) != 1) return 0;
    return readUnlockedLevel(prefs);
}

// A run nobody watches never waits on the consent form: it refuses unless told.
std::optional<bool> consentAnswerFor(const GameOptions& options, bool unattended) {
    switch (options.consent) {
        case ConsentChoice::Allow:
            return true;
        case ConsentChoice::Refuse:
            return false;
        case ConsentChoice::Ask:
            return std::nullopt;
        case ConsentChoice::Unset:
            break;
    }
    return unattended ? std::optional<bool>(false) : std::nullopt;
}

RemoteFetchSettings remoteFetchFor(const GameOptions& options) {
    RemoteFetchSettings settings;
    if (options.remoteFetch == RemoteFetchChoice::Offline) settings.mode = RemoteFetchMode::Offline;
    if (options.remoteFetch == RemoteFetchChoice::Fail)
        settings.mode = RemoteFetchMode::ServerError;
    if (options.remoteFetchSeconds) settings.latencySeconds = *options.remoteFetchSeconds;
    return settings;
}

}  // namespace

int runGame(const GameOptions& options, std::chrono::steady_clock::time_point launched) {
    // The terminal a player started the game from gets what matters; the
    // data folder's log file gets every line, those said before it opens too.
    if (!options.verbose) setStderrLevel(LogLevel::Report);
    holdLogLinesForFile();
    const AssetFolderSearch assets = findAssetFolder(options.assetsDir, runningExecutable());
    if (!assets.found) {
        std::fprintf(stderr, "tessaloo: %s\n", assets.error().c_str());
        return options.assetsDir ? EXIT_BAD_FLAGS : EXIT_FAILED;
    }
    // Taken before any window opens, so a second game leaves at once. A data
    // folder unfit for the player's files gets one message and a run that
    // writes nothing at all.
    const std::filesystem::path dataDir = dataDirectory(options);
    const std::string folderProblem = dataFolderProblem(dataDir);
    if (!folderProblem.empty()) {
        logWarning("data: " + folderProblem + "; nothing of this run is saved");
    }
    std::optional<DataFolderLock> folderLock;
    std::string lockProblem;
    switch (folderProblem.empty() ? DataFolderLock::acquire(dataDir, folderLock, lockProblem)
                                  : DataFolderLock::Result::Unavailable) {
        case DataFolderLock::Result::Held:
            break;
        case DataFolderLock::Result::TakenByAnother:
            std::fprintf(stderr, "tessaloo: another game is running on the data folder %s\n",
                         dataDir.string().c_str());
            return EXIT_BAD_FLAGS;
        case DataFolderLock::Result::Unavailable:
            if (!lockProblem.empty()) {
                logLine("data: " + lockProblem + "; running without the one-game lock");
            }
            break;
    }
    // Only the game holding the folder turns its log over.
    if (folderProblem.empty()) openLogFile(dataDir / LOG_FILE_NAME, LOG_FILE_LIMIT);
    // The animals' pixels are read while SDL starts.
    sdl::ArtFiles artFiles{settingOr("TESSALOO_TEXT_FONT", sdl::ArtFiles{}.text),
                           settingOr("TESSALOO_EMOJI_FONT", sdl::ArtFiles{}.emoji),
                           sdl::readBakedAtlasAhead(*assets.found / "art" / "animals.atlas"),
                           *assets.found / "art" / "text.glyphs"};
    const bool offscreen = wantsOffscreen(options);
    sdl::SdlRuntime runtime(!offscreen);
    if (!runtime.ok()) return EXIT_FAILED;
    // A plain launch on a machine with no display (a server, CI) must not hang:
    // it plays the player's next level with the autoplayer, off-screen, and stops.
    const bool demo = !offscreen && (!runtime.hasVideo() || !onRealDisplay());
    const std::filesystem::path placementFile = dataDir / sdl::WINDOW_PLACEMENT_FILE;
    const bool windowed = runtime.hasVideo() && !demo;
    std::unique_ptr<sdl::GameWindow> window = sdl::GameWindow::open(
        windowed, "Tessaloo", windowed ? sdl::readWindowPlacement(placementFile) : std::nullopt);
    if (!window) return EXIT_FAILED;
    if (demo) {
        std::printf("No display found: playing your next level off-screen with the autoplayer.\n");
        std::fflush(stdout);
    }
    logLine("video: " + std::string(window->onScreen() ? "window" : "off-screen") + ", renderer " +
            window->rendererName() + (window->vsync() ? " with vsync" : ""));

    sdl::SdlFramePlatform platform(std::move(window), std::move(artFiles), placementFile, launched);
    SessionSetup setup;
    setup.seed = options.seed.value_or(std::random_device{}());
    setup.prefs =
        folderProblem.empty() ? SqlitePrefsStore::open(dataDir) : SqlitePrefsStore::inMemoryOnly();
    setup.saveProblem = folderProblem;
    setup.levelsDir = options.levelsDir.value_or(*assets.found);
    if (folderProblem.empty()) setup.analyticsFile = dataDir / "analytics.jsonl";
    setup.haptics = sdl::RumbleHaptics::open();
    // Opened beside the first frame, not before it: the music waits for it.
    const auto audio = std::make_shared<LateAudioOutput>(
        sdl::MixerAudioOutput::openInBackground(*assets.found / "sounds"));
    setup.audio = audio;
    platform.setAudio(audio);
    setup.level = options.level;
    setup.editor = options.editor;
    setup.autoplay = options.autoplay || demo;
    setup.autoplayThink = options.autoplayThink;
    setup.taps = options.taps;
    setup.ads = options.ads;
    setup.consentAnswer = consentAnswerFor(options, offscreen || demo || setup.autoplay);
    setup.remoteConfigFile = options.remoteConfig.value_or(*assets.found / "remote_config.json");
    setup.remoteFetch = remoteFetchFor(options);
    if (folderProblem.empty()) setup.notificationsDir = dataDir;
    setup.openedFromNotification = options.openedFromNotification.value_or("");
    if (demo && !setup.level) setup.level = nextLevelOf(*setup.prefs);
    GameSession session = startGameSession(setup);
    SessionRules rules(session, ScriptedAbsence(options.backgroundAt, options.foregroundAt));
    if (demo) rules.endAfterOutcome(dataDir / "last-board.png", dataDir / LOG_FILE_NAME);
    FrameLoop loop(*session.scene, platform, rules, {options.screenshots, options.quitAfter, {}});
    while (loop.runFrame()) {
    }
    // A run asked for pictures it could not write, or for a level it could
    // not load, did not do its job.
    return loop.screenshotFailed() || rules.unloadable() ? EXIT_FAILED : EXIT_OK;
}

}  // namespace tess::app
