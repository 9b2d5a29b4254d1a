/*
 * Builds the game scene from a SessionSetup and adds helper objects for the settings that ask for
 * them. Services and outputs go in first, then buildGameScene makes the game, and the helpers are
 * wired to the objects it returns.
 */
#include "game_session.h"

#include "engine/game_object.h"
#include "engine/text_resources.h"
#include "hud_follows_camera.h"
#include "scenes/game_scene.h"
#include "scripted_taps.h"
#include "services/analytics_file_sink.h"
#include "start_level_after_loading.h"
#include "tools/autoplay/autoplayer.h"
#include "tools/levelgen/level_generate.h"

namespace tess::app {

GameSession startGameSession(const SessionSetup& setup) {
    GameSession session;
    // The session owns the scene through this pointer; board and playUi, filled in below, are
    // plain pointers that own nothing.
    session.scene = std::make_unique<Scene>(SceneServices{
        std::make_shared<Random>(setup.seed), setup.prefs, std::make_shared<SystemClock>(),
        std::make_shared<DirectoryResources>(setup.levelsDir)});
    Scene& scene = *session.scene;
    if (setup.audio) scene.outputs().attachAudio(setup.audio);
    if (setup.haptics) scene.outputs().attachHaptics(setup.haptics);

    GameSceneOptions options;
    options.analyticsSink = std::make_shared<FileAnalyticsSink>(setup.analyticsFile.string());
    options.debugControls = setup.editor;
    const GameScene game = buildGameScene(scene, options);
    session.board = game.board;
    session.playUi = game.playUi;

    for (const ObjectRef& root : game.canvasRoots) {
        // A root whose reference no longer leads to an object is skipped.
        if (GameObject* canvas = root.get()) {
            auto& follow = canvas->addComponent<HudFollowsCamera>();
            follow.camera = game.camera;
            follow.canvasToWorld = CANVAS_TO_WORLD;
            follow.designHalfHeight = CANVAS_CAMERA_SIZE;
        }
    }
    if (setup.editor) {
        if (auto* tool = game.board->gameObject().getComponent<LevelGenerate>()) {
            tool->editorEnabled = true;
            tool->showDebugLabels(true);
        }
    }
    if (setup.autoplay) {
        auto& player = scene.createObject("Autoplayer").addComponent<Autoplayer>();
        // Without a given value the component keeps its own default; 0 counts as given.
        if (setup.autoplayThink) player.thinkSeconds = *setup.autoplayThink;
    }
    if (!setup.taps.empty()) {
        scene.createObject("ScriptedTaps").addComponent<ScriptedTaps>().paths = setup.taps;
    }
    if (setup.level) {
        // The shortcut waits until the loading screen is no longer active, then shows the play
        // screen, starts the level and disables itself, so it acts once.
        auto& shortcut = scene.createObject("LevelShortcut").addComponent<StartLevelAfterLoading>();
        shortcut.loading = game.loadingManager;
        shortcut.ui = game.uiManager;
        shortcut.board = game.board;
        shortcut.level = *setup.level;
    }
    return session;
}

}  // namespace tess::app
