#include "game_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "engine/log.h"
#include "game_session.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/input_mapper.h"
#include "platform/sdl/mixer_audio_output.h"
#include "platform/sdl/rumble_haptics.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_runtime.h"
#include "state/pref_keys.h"
#include "state/sqlite_prefs_store.h"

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
    logLine(std::string("data: no per-user folder (") + SDL_GetError() +
            "), using ./tessaloo-data");
    return "tessaloo-data";
}

class FramePacer {
  public:
    explicit FramePacer(bool offscreen)
        : offscreen_(offscreen), last_(Clock::now()), deadline_(last_) {}

    // The frame time to step: real time on screen, fixed off-screen.
    float nextDt() {
        const Clock::time_point now = Clock::now();
        const float real = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        return offscreen_ ? OFFSCREEN_DT : std::min(real, MAX_DT);
    }
    // Without vsync, sleeps until this frame's slot of a 120 Hz schedule ends.
    // A fixed schedule keeps the rate even: a slow frame is made up by the
    // next ones, a frame more than a whole slot late starts a new schedule.
    void waitForNextFrame(bool vsync) {
        if (offscreen_ || vsync) return;
        const auto frame = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / TARGET_FPS));
        deadline_ += frame;
        const Clock::time_point now = Clock::now();
        if (now > deadline_ + frame) {
            deadline_ = now;
            return;
        }
        if (now < deadline_) std::this_thread::sleep_until(deadline_);
    }

  private:
    bool offscreen_;
    Clock::time_point last_;
    Clock::time_point deadline_;
};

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
    return std::max(prefs.readInt(keys::LEVEL_UNLOCKED, keys::LEVEL_UNLOCKED_DEFAULT), 1);
}

}  // namespace

int runGame(const GameOptions& options, Clock::time_point launched) {
    const bool offscreen = wantsOffscreen(options);
    sdl::SdlRuntime runtime(!offscreen);
    if (!runtime.ok()) return EXIT_FAILED;
    const std::unique_ptr<sdl::GameWindow> window =
        sdl::GameWindow::open(runtime.hasVideo(), "Tessaloo");
    if (!window) return EXIT_FAILED;
    // A plain launch on a machine with no display (a server, CI) must not hang:
    // it plays the player's next level with the autoplayer, off-screen, and stops.
    const bool demo = !offscreen && (!window->onScreen() || !onRealDisplay());
    if (demo) {
        std::printf("No display found: playing your next level off-screen with the autoplayer.\n");
        std::fflush(stdout);
    }
    logLine("video: " + std::string(window->onScreen() ? "window" : "off-screen") + ", renderer " +
            window->rendererName() + (window->vsync() ? " with vsync" : ""));

    const sdl::FontPaths fonts{settingOr("TESSALOO_TEXT_FONT", sdl::FontPaths{}.text),
                               settingOr("TESSALOO_EMOJI_FONT", sdl::FontPaths{}.emoji)};
    sdl::SceneRenderer renderer(window->renderer(), fonts);

    const std::filesystem::path dataDir = dataDirectory(options);
    SessionSetup setup;
    setup.seed = options.seed.value_or(std::random_device{}());
    setup.prefs = SqlitePrefsStore::open(dataDir);
    setup.levelsDir = options.levelsDir;
    setup.analyticsFile = dataDir / "analytics.jsonl";
    setup.audio =
        sdl::MixerAudioOutput::open(std::filesystem::path(TESSALOO_ASSETS_DIR) / "sounds");
    setup.haptics = sdl::RumbleHaptics::open();
    setup.level = options.level;
    setup.editor = options.editor;
    setup.autoplay = options.autoplay || demo;
    setup.autoplayThink = options.autoplayThink;
    setup.taps = options.taps;
    if (demo && !setup.level) setup.level = nextLevelOf(*setup.prefs);
    GameSession session = startGameSession(setup);
    Scene& scene = *session.scene;
    const std::filesystem::path demoShot = dataDir / "last-board.png";
    std::optional<double> demoEndsAt;

    sdl::InputMapper input;
    FramePacer pacer(offscreen);
    size_t nextShot = 0;
    uint64_t frames = 0;
    const Clock::time_point loopStart = Clock::now();
    const double startTime = scene.time();
    for (bool running = true; running;) {
        const sdl::ScreenGeometry screen{window->windowSize(), window->outputSize(),
                                         window->viewport()};
        for (SDL_Event event; SDL_PollEvent(&event);) {
            running = input.handle(event, scene, screen) && running;
        }
        scene.step(pacer.nextDt());
        renderer.draw(scene, screen.viewport);
        if (frames++ == 0)
            logLine("first frame drawn " + std::to_string(millisecondsSince(launched)) +
                    " ms after launch");
        const double played = scene.time() - startTime;
        while (nextShot < options.screenshots.size() &&
               options.screenshots[nextShot].seconds <= played) {
            sdl::saveScreenshot(window->renderer(), options.screenshots[nextShot++].path);
        }
        window->present();
        pacer.waitForNextFrame(window->vsync());
        if (options.quitAfter && played >= *options.quitAfter) running = false;
        if (demo) {
            // Shown a second after the outcome, so the last stars have landed.
            if (!demoEndsAt && session.board->outcome != LevelOutcome::Playing) {
                demoEndsAt = played + DEMO_SETTLE_SECONDS;
            }
            if ((demoEndsAt && played >= *demoEndsAt) || played >= DEMO_TIME_LIMIT_SECONDS) {
                sdl::saveScreenshot(window->renderer(), demoShot.string());
                std::printf(
                    "Level %d: %s after %.0f s of play, %d stars (mark %d). Final board: %s\n",
                    session.board->levelIndex,
                    std::string(levelOutcomeName(session.board->outcome)).c_str(), played,
                    session.playUi->currentStar, session.playUi->starMark,
                    demoShot.string().c_str());
                running = false;
            }
        }
    }
    const double seconds = millisecondsSince(loopStart) / 1000.0;
    logLine(std::to_string(frames) + " frames in " + std::to_string(seconds) +
            " s: " + std::to_string(seconds > 0 ? static_cast<double>(frames) / seconds : 0) +
            " frames per second");
    for (; nextShot < options.screenshots.size(); ++nextShot) {
        logLine("screenshot: the run ended before " + options.screenshots[nextShot].path);
    }
    return EXIT_OK;
}

}  // namespace tess::app
