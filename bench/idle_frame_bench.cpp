// One frame of an idle screen: what the scene spends deciding that nothing on
// screen changed (its look), and the whole frame a back end runs when it then
// skips the draw (step plus decision). The screens: the home screen, and level
// 12 (its rockets sway on their tiles) paused under its popup. Level 12 in
// play, untouched, redraws its rockets every frame: the frame a software back
// end then runs paints the scene into a record and finds what changed.
#include <benchmark/benchmark.h>

#include <memory>

#include "art/paint_record.h"
#include "engine/asset_folder.h"
#include "engine/log.h"
#include "engine/redraw_gate.h"
#include "engine/scene.h"
#include "engine/text_resources.h"
#include "game/board/board.h"
#include "scenes/game_scene.h"
#include "state/pref_keys.h"
#include "ui/popup_manager.h"
#include "ui/ui_manager.h"

namespace tess {
namespace {

constexpr float FRAME = 1.0f / 120.0f;

constexpr int PAUSED_LEVEL = 12;

// The whole game scene of a returning player, settled on the home screen.
std::unique_ptr<Scene> idleHome(GameScene* built = nullptr) {
    setLogToStderr(false);
    auto prefs = std::make_shared<MemoryPrefsStore>();
    prefs->writeInt(keys::TUT_FINISH, 1);
    auto scene = std::make_unique<Scene>(
        SceneServices{std::make_shared<Random>(7), prefs, std::make_shared<SystemClock>(),
                      std::make_shared<DirectoryResources>(
                          findAssetFolder(std::nullopt, runningExecutable()).found.value_or(""))});
    const GameScene game = buildGameScene(*scene, {});
    for (int i = 0; i < 5 * 120; ++i) scene->step(FRAME);
    if (built) *built = game;
    return scene;
}

std::unique_ptr<Scene> levelInPlay(GameScene& game) {
    std::unique_ptr<Scene> scene = idleHome(&game);
    game.uiManager->showPlay();
    game.board->playLevel(PAUSED_LEVEL);
    for (int i = 0; i < 2 * 120; ++i) scene->step(FRAME);
    return scene;
}

std::unique_ptr<Scene> pausedLevel() {
    GameScene game;
    std::unique_ptr<Scene> scene = levelInPlay(game);
    game.services.popupManager->showPause();
    for (int i = 0; i < 2 * 120; ++i) scene->step(FRAME);
    return scene;
}

// The frames drawn, counted as the game's loop counts them; an idle screen draws none.
void stepAndDecide(benchmark::State& state, Scene& scene) {
    RedrawGate gate;
    gate.shouldDraw(scene);
    int64_t drawn = 0;
    for (auto _ : state) {
        scene.step(FRAME);
        drawn += gate.shouldDraw(scene);
    }
    state.counters["drawn"] = static_cast<double>(drawn);
}

void IdleFrame_lookOfHomeScreen(benchmark::State& state) {
    const std::unique_ptr<Scene> scene = idleHome();
    for (auto _ : state) benchmark::DoNotOptimize(scene->lookMark());
}
BENCHMARK(IdleFrame_lookOfHomeScreen);

void IdleFrame_stepAndDecideHomeScreen(benchmark::State& state) {
    stepAndDecide(state, *idleHome());
}
BENCHMARK(IdleFrame_stepAndDecideHomeScreen);

void IdleFrame_stepAndDecidePausedLevel12(benchmark::State& state) {
    stepAndDecide(state, *pausedLevel());
}
BENCHMARK(IdleFrame_stepAndDecidePausedLevel12);

// Pictures without pixels: what the painter and the record cost, not a
// renderer; upright quads on whole pixels, as the software renderer puts them.
class NoPixels final : public art::PaintSurface {
  public:
    art::ScreenPlacement placementShown(const art::Quad& quad,
                                        const art::ScreenPlacement& at) const override {
        return art::onWholePixels(quad, at);
    }
    const art::Picture& sprite(std::string_view) override { return picture_; }
    art::TextureHandle emojiTexture() override { return &picture_; }
    art::PixelRect emojiCell(int) override { return {0, 0, 8, 8}; }
    std::optional<art::Picture> text(std::string_view, int, int) override { return picture_; }
    void clear() override {}
    void drawBackdrop(const art::PixelRect&) override {}
    void setClip(const art::PixelRect&) override {}
    void drawQuad(const art::Quad&, const art::ScreenPlacement&) override {}
    void fillRect(Vec2, Vec2, Color) override {}
    void endFrame() override {}

  private:
    art::Picture picture_{&picture_, 8, 8};
};

void IdleFrame_stepAndFindChangesLevel12InPlay(benchmark::State& state) {
    GameScene game;
    const std::unique_ptr<Scene> scene = levelInPlay(game);
    const art::PixelRect output{0, 0, 540, 960};
    NoPixels pictures;
    art::ScenePainter painter;
    art::PaintRecord shown(pictures), next(pictures);
    RedrawGate gate;
    int64_t frames = 0, changedPixels = 0;
    for (auto _ : state) {
        scene->step(FRAME);
        if (!gate.shouldDraw(*scene)) continue;
        next.reset();
        painter.paint(*scene, output, next);
        for (const art::PixelRect& area : next.changedSince(shown, output)) {
            changedPixels += static_cast<int64_t>(area.w) * area.h;
        }
        std::swap(shown, next);
        ++frames;
    }
    state.counters["drawn"] = static_cast<double>(frames);
    state.counters["changedPixelsPerFrame"] =
        frames ? static_cast<double>(changedPixels) / static_cast<double>(frames) : 0;
}
BENCHMARK(IdleFrame_stepAndFindChangesLevel12InPlay);

}  // namespace
}  // namespace tess
