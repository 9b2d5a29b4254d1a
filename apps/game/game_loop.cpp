#include "game_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "data_folder_lock.h"
#include "engine/asset_folder.h"
#include "engine/frame_pacer.h"
#include "engine/late_audio_output.h"
#include "engine/log.h"
#include "engine/outside_file.h"
#include "engine/redraw_gate.h"
#include "game_session.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/input_mapper.h"
#include "platform/sdl/mixer_audio_output.h"
#include "platform/sdl/rumble_haptics.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/sdl/window_placement_file.h"
#include "scripted_absence.h"
#include "state/pref_keys.h"
#include "state/saved_range.h"
#include "state/sqlite_prefs_store.h"
#include "ui/owed_rewards.h"

namespace tess::app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double TARGET_FPS = 120.0;
// Off-screen runs step this fixed time, so a screenshot time is a game time.
constexpr float OFFSCREEN_DT = static_cast<float>(1.0 / TARGET_FPS);
// A stall (a dragged window, a debugger) must not fast-forward the game.
constexpr float MAX_DT = 0.1f;
// The no-display run: how long the board shows after the outcome, and the
// game time after which it stops whatever happened.
constexpr double DEMO_SETTLE_SECONDS = 1.0;
constexpr double DEMO_TIME_LIMIT_SECONDS = 900.0;
// The full log of a run; with the previous run's beside it, at most twice this.
constexpr std::string_view LOG_FILE_NAME = "tessaloo.log";
constexpr uintmax_t LOG_FILE_LIMIT = 4u << 20;
// Away, the loop sleeps on events; it wakes at least this often to keep
// the time since launch for scripted runs.
constexpr double AWAY_WAKE_SECONDS = 1.0;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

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

int runGame(const GameOptions& options, Clock::time_point launched) {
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
    const std::unique_ptr<sdl::GameWindow> window = sdl::GameWindow::open(
        windowed, "Tessaloo", windowed ? sdl::readWindowPlacement(placementFile) : std::nullopt);
    if (!window) return EXIT_FAILED;
    if (demo) {
        std::printf("No display found: playing your next level off-screen with the autoplayer.\n");
        std::fflush(stdout);
    }
    logLine("video: " + std::string(window->onScreen() ? "window" : "off-screen") + ", renderer " +
            window->rendererName() + (window->vsync() ? " with vsync" : ""));

    sdl::SceneRenderer renderer(window->renderer(), std::move(artFiles));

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
    // A level the no-display run cannot load ends the run, said as such,
    // instead of idling to the time limit and calling the level "playing".
    std::optional<int32_t> unloadable;
    GameSession session = startGameSession(setup);
    if (demo) {
        session.board->onLevelUnavailable = [shown = std::move(session.board->onLevelUnavailable),
                                             &unloadable](int32_t level) {
            unloadable = level;
            if (shown) shown(level);
        };
    }
    Scene& scene = *session.scene;
    const std::filesystem::path demoShot = dataDir / "last-board.png";
    std::optional<double> demoEndsAt;

    sdl::InputMapper input;
    // Off-screen nobody watches: the game steps a fixed time as fast as it
    // can, and only the frames asked for are drawn.
    FramePacer pacer(steadyFrameTimer(), TARGET_FPS, MAX_DT);
    RedrawGate redraw;
    size_t nextShot = 0;
    bool screenshotFailed = false;
    uint64_t frames = 0;
    uint64_t drawn = 0;
    const Clock::time_point loopStart = Clock::now();
    const double startTime = scene.time();
    // Scripted times count from launch: the game's frame time while it is in
    // front of the player, and the time away, when its own clock stands still.
    double sinceLaunch = 0;
    ScriptedAbsence script(options.backgroundAt, options.foregroundAt);
    bool scriptedAway = false;
    bool away = false;
    Clock::time_point lastAwake = Clock::now();
    for (bool running = true; running;) {
        const sdl::ScreenGeometry screen{window->windowSize(), window->outputSize(),
                                         window->viewport()};
        if (away && window->onScreen()) {
            // No frames while away: the loop sleeps until an event or the next scripted moment.
            double wake = AWAY_WAKE_SECONDS;
            for (const std::optional<double> due :
                 {script.nextChange(), options.quitAfter,
                  nextShot < options.screenshots.size()
                      ? std::optional<double>(options.screenshots[nextShot].seconds)
                      : std::nullopt}) {
                if (due) wake = std::min(wake, std::max(0.0, *due - sinceLaunch));
            }
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wake * 1000)));
            sinceLaunch += std::chrono::duration<double>(Clock::now() - lastAwake).count();
        }
        lastAwake = Clock::now();
        for (SDL_Event event; SDL_PollEvent(&event);) {
            // An exposed or resized window has lost its picture.
            if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET ||
                event.type == SDL_RENDER_DEVICE_RESET) {
                redraw.invalidate();
                renderer.forgetShown();
            }
            switch (input.handle(event, scene, screen)) {
                case sdl::InputMapper::Request::Quit:
                    running = false;
                    break;
                case sdl::InputMapper::Request::ToggleFullscreen:
                    window->toggleFullscreen();
                    redraw.invalidate();
                    renderer.forgetShown();
                    break;
                case sdl::InputMapper::Request::None:
                    break;
            }
        }
        // A scripted absence is a minimised window: the focus goes too.
        if (const bool nowScripted = script.away(sinceLaunch); nowScripted != scriptedAway) {
            scriptedAway = nowScripted;
            scene.queueFocus(!scriptedAway);
        }
        const bool leaving = !away && (scriptedAway || window->away());
        const bool returning = away && !scriptedAway && !window->away();
        if (leaving || returning) {
            away = leaving;
            logLine(away ? "away: the game stands still" : "away: back in front of the player");
            scene.queuePause(away);
            if (AudioOutput* audio = scene.outputs().audio()) audio->setSuspended(away);
            if (returning) pacer.restart();
        }
        audio->poll();
        // The frame that leaves still runs, so the game hears that it left.
        const bool stepping = !away || leaving;
        if (stepping) {
            const float dt = window->onScreen() ? pacer.beginFrame() : OFFSCREEN_DT;
            scene.step(dt);
            sinceLaunch += dt;
            ++frames;
        } else if (!window->onScreen()) {
            sinceLaunch += OFFSCREEN_DT;
        }
        const double played = scene.time() - startTime;
        const bool shotDue = nextShot < options.screenshots.size() &&
                             options.screenshots[nextShot].seconds <= sinceLaunch;
        if (options.quitAfter && sinceLaunch >= *options.quitAfter) running = false;
        bool demoOver = false;
        if (demo) {
            // Shown a second after the outcome, so the last stars have landed.
            if (!demoEndsAt && (session.board->outcome != LevelOutcome::Playing || unloadable)) {
                demoEndsAt = played + DEMO_SETTLE_SECONDS;
            }
            demoOver = (demoEndsAt && played >= *demoEndsAt) || played >= DEMO_TIME_LIMIT_SECONDS;
        }
        const bool draw = window->onScreen() && stepping ? redraw.shouldDraw(scene)
                                                         : drawn == 0 || shotDue || demoOver;
        // A frame that changed no pixel is not presented either.
        bool changed = false;
        if (draw) {
            changed = renderer.draw(scene, screen.viewport);
            if (drawn++ == 0) {
                logLine("first frame drawn " + std::to_string(millisecondsSince(launched)) +
                        " ms after launch");
            } else if (drawn == 2 && window->onScreen()) {
                // Off-screen runs draw too few frames to gain from it.
                renderer.prepareHiddenArt(scene, screen.viewport);
            }
        }
        // A closed screen's pictures go, drawn frames or not: the home screen at rest draws none.
        if (frames % static_cast<uint64_t>(TARGET_FPS) == 0) renderer.releaseUndrawnArt(scene);
        while (nextShot < options.screenshots.size() &&
               options.screenshots[nextShot].seconds <= sinceLaunch) {
            if (!sdl::saveScreenshot(window->renderer(), options.screenshots[nextShot++].path))
                screenshotFailed = true;
        }
        if (demoOver) {
            // The outcome line names the picture.
            if (!sdl::saveScreenshot(window->renderer(), demoShot.string(), LogLevel::Info))
                screenshotFailed = true;
            if (unloadable) {
                std::printf("Level %d cannot be loaded (the reason is in %s). Screen: %s\n",
                            *unloadable, (dataDir / LOG_FILE_NAME).string().c_str(),
                            demoShot.string().c_str());
            } else {
                std::printf("%s\n", outcomeLine(session, played, demoShot.string()).c_str());
            }
            running = false;
        }
        if (window->onScreen() && stepping) {
            if (changed) window->present();
            pacer.endFrame();
        }
    }
    // A clean quit pays what is still in flight before the scene goes.
    payAllOwed(scene);
    if (const std::optional<sdl::WindowPlacement> placement = window->placement()) {
        sdl::writeWindowPlacement(placementFile, *placement);
    }
    audio->settle();
    const double seconds = millisecondsSince(loopStart) / 1000.0;
    const auto perSecond = [seconds](uint64_t count) {
        return std::to_string(seconds > 0 ? static_cast<double>(count) / seconds : 0);
    };
    logLine(std::to_string(frames) + " frames in " + std::to_string(seconds) + " s (" +
            perSecond(frames) + " per second), " + std::to_string(drawn) + " drawn (" +
            perSecond(drawn) + " per second)");
    for (; nextShot < options.screenshots.size(); ++nextShot) {
        logLine("screenshot: the run ended before " + options.screenshots[nextShot].path);
    }
    // A run asked for pictures it could not write, or for a level it could
    // not load, did not do its job.
    return screenshotFailed || unloadable ? EXIT_FAILED : EXIT_OK;
}

}  // namespace tess::app
