// What a busy level costs the software renderer each frame: level 60 (its
// full board, stars and paths flying, the combo banner) painted into a
// window-sized surface of the window's format, in the session the game plays
// (`--level 60 --autoplay --autoplay-think 0.3 --ads none`): first a frozen
// moment (the painter and the copies alone), then stepped and painted as it plays.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/asset_folder.h"
#include "engine/log.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/scene_renderer.h"
#include "session/game_session.h"
#include "state/pref_keys.h"

namespace tess {
namespace {

constexpr float FRAME = 1.0f / 120.0f;
constexpr int BUSY_LEVEL = 60;
constexpr float AUTOPLAY_THINK_SECONDS = 0.3f;
// Past the loading screen and into the level, far enough for paths and stars.
constexpr int FRAMES_TO_LEVEL = 5 * 120;

class BusyLevel {
  public:
    BusyLevel() {
        setLogToStderr(false);
        TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, sdl::OFFSCREEN_WIDTH, sdl::OFFSCREEN_HEIGHT,
                                                  32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        sdl::ArtFiles art;
        art.animals = sdl::readBakedAtlasAhead(assets() / "art" / "animals.atlas");
        painter_ = std::make_unique<sdl::SceneRenderer>(renderer_, std::move(art));
        restart();
    }
    ~BusyLevel() {
        painter_.reset();
        session_.scene.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
    }

    void restart() {
        session_.scene.reset();
        app::SessionSetup setup;
        setup.seed = 7;
        auto prefs = std::make_shared<MemoryPrefsStore>();
        prefs->writeInt(keys::TUT_FINISH, 1);
        setup.prefs = std::move(prefs);
        setup.levelsDir = assets();
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / "tessaloo-busy-paint-bench";
        std::filesystem::create_directories(data);
        setup.analyticsFile = data / "analytics.jsonl";
        setup.notificationsDir = data;
        setup.remoteConfigFile = setup.levelsDir / "remote_config.json";
        setup.consentAnswer = false;
        setup.level = BUSY_LEVEL;
        setup.autoplay = true;
        setup.autoplayThink = AUTOPLAY_THINK_SECONDS;
        session_ = app::startGameSession(setup);
        for (int i = 0; i < FRAMES_TO_LEVEL; ++i) {
            session_.scene->step(FRAME);
            paint();  // every picture and size the level shows gets made now
        }
    }

    bool playing() const { return session_.board->outcome == LevelOutcome::Playing; }
    void step() { session_.scene->step(FRAME); }
    void paint() {
        painter_->draw(*session_.scene, {0, 0, sdl::OFFSCREEN_WIDTH, sdl::OFFSCREEN_HEIGHT});
        SDL_RenderFlush(renderer_);
    }

  private:
    static std::filesystem::path assets() {
        return findAssetFolder(std::nullopt, runningExecutable()).found.value_or("");
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdl::SceneRenderer> painter_;
    app::GameSession session_;
};

void BusyFrame_paintFrozenLevel60(benchmark::State& state) {
    BusyLevel level;
    for (auto _ : state) level.paint();
}
BENCHMARK(BusyFrame_paintFrozenLevel60);

void BusyFrame_stepAndPaintLevel60(benchmark::State& state) {
    BusyLevel level;
    for (auto _ : state) {
        if (!level.playing()) {
            state.PauseTiming();
            level.restart();
            state.ResumeTiming();
        }
        level.step();
        level.paint();
    }
}
BENCHMARK(BusyFrame_stepAndPaintLevel60);

}  // namespace
}  // namespace tess
