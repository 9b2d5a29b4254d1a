// One frame of the idle home screen: what the scene spends deciding that
// nothing on screen changed (its look), and the whole frame a back end runs
// when it then skips the draw (step plus decision).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/asset_folder.h"
#include "engine/log.h"
#include "engine/redraw_gate.h"
#include "engine/scene.h"
#include "engine/text_resources.h"
#include "scenes/game_scene.h"
#include "state/pref_keys.h"

namespace tess {
namespace {

constexpr float FRAME = 1.0f / 120.0f;

// The whole game scene of a returning player, settled on the home screen.
std::unique_ptr<Scene> idleHome() {
    setLogToStderr(false);
    auto prefs = std::make_shared<MemoryPrefsStore>();
    prefs->writeInt(keys::TUT_FINISH, 1);
    auto scene = std::make_unique<Scene>(
        SceneServices{std::make_shared<Random>(7), prefs, std::make_shared<SystemClock>(),
                      std::make_shared<DirectoryResources>(
                          findAssetFolder(std::nullopt, runningExecutable()).found.value_or(""))});
    buildGameScene(*scene, {});
    for (int i = 0; i < 5 * 120; ++i) scene->step(FRAME);
    return scene;
}

void IdleFrame_lookOfHomeScreen(benchmark::State& state) {
    const std::unique_ptr<Scene> scene = idleHome();
    for (auto _ : state) benchmark::DoNotOptimize(scene->lookMark());
}
BENCHMARK(IdleFrame_lookOfHomeScreen);

void IdleFrame_stepAndDecideHomeScreen(benchmark::State& state) {
    const std::unique_ptr<Scene> scene = idleHome();
    RedrawGate gate;
    gate.shouldDraw(*scene);
    int64_t drawn = 0;
    for (auto _ : state) {
        scene->step(FRAME);
        drawn += gate.shouldDraw(*scene);
    }
    // An idle screen draws nothing; a count above zero means the look moved.
    state.counters["drawn"] = static_cast<double>(drawn);
}
BENCHMARK(IdleFrame_stepAndDecideHomeScreen);

}  // namespace
}  // namespace tess
