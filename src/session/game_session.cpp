/*
 * Builds a playable session from a SessionSetup and words the line that reports its result. The
 * scene is created first on shared services, then buildGameScene fills it according to options
 * gathered from the setup. Only after that are the optional helpers added, since they need the
 * board, camera and managers the build returns. The returned session owns the scene, while its
 * board and playUi are plain pointers taken from that build. outcomeLine later reads both, so it
 * needs a session whose scene is still alive.
 */
#include "session/game_session.h"

#include <cstdio>

#include "engine/game_object.h"
#include "engine/text_resources.h"
#include "scenes/game_scene.h"
#include "services/analytics_file_sink.h"
#include "session/hud_follows_camera.h"
#include "session/scripted_taps.h"
#include "session/start_level_after_loading.h"
#include "tools/autoplay/autoplayer.h"
#include "tools/levelgen/level_generate.h"
#include "ui/save_notice.h"

namespace tess::app {

namespace {

// Where the home screen keeps its notice that progress cannot be saved.
constexpr const char* SAVE_NOTICE_PATH = "UI/All/Home/SaveNotice";

// A scripted answer takes the popup's place whenever consentAnswer is set, and an answer of false
// counts as set because the optional is tested, not its value. The popup is built on the
// consentForm reference it is given.
StartupServices desktopServices(const SessionSetup& setup, std::shared_ptr<const Clock> clock,
                                ConsentFormOpener& consentForm) {
    std::shared_ptr<ConsentFormPresenter> form;
    if (setup.consentAnswer) {
        form = std::make_shared<ScriptedConsentAnswer>(*setup.consentAnswer);
    } else {
        form = std::make_shared<PopupConsentForm>(consentForm);
    }
    StartupServices services;
    services.firebase = std::make_shared<LocalFirebaseApp>();
    services.remoteConfig = std::make_shared<FileRemoteConfig>(setup.remoteConfigFile,
                                                               setup.remoteFetch, std::move(clock));
    services.consent = std::make_shared<LocalConsentPlatform>(setup.prefs, std::move(form));
    services.adjust = std::make_shared<LocalAdjust>();
    services.appMetrica = std::make_shared<LocalAppMetrica>();
    return services;
}

}  // namespace

GameSession startGameSession(const SessionSetup& setup) {
    GameSession session;
    // One clock serves the scene, the analytics file, the remote configuration and the
    // notifications, so they all read the same time.
    const auto clock = std::make_shared<SystemClock>();
    session.scene = std::make_unique<Scene>(
        SceneServices{std::make_shared<Random>(setup.seed), setup.prefs, clock,
                      std::make_shared<DirectoryResources>(setup.levelsDir)});
    Scene& scene = *session.scene;
    if (setup.audio) scene.outputs().attachAudio(setup.audio);
    if (setup.haptics) scene.outputs().attachHaptics(setup.haptics);

    GameSceneOptions options;
    if (!setup.analyticsFile.empty()) {
        options.analyticsSink =
            std::make_shared<FileAnalyticsSink>(setup.analyticsFile.string(), clock);
    }
    options.debugControls = setup.editor;
    options.houseAds = setup.ads;
    options.houseAdSeed = setup.seed;
    // setup is captured by reference, so this may run only while the caller's SessionSetup is
    // alive. The clock is captured by value and shares ownership.
    options.startupServices = [&setup, clock](ConsentFormOpener& consentForm) {
        return desktopServices(setup, clock, consentForm);
    };
    if (!setup.notificationsDir.empty()) {
        options.notifications = std::make_shared<FileNotificationService>(
            setup.notificationsDir, clock, setup.openedFromNotification);
    }
    const GameScene game = buildGameScene(scene, options);
    if (GameObject* notice = scene.find(SAVE_NOTICE_PATH)) {
        notice->getComponent<SaveNotice>()->setDetail(setup.saveProblem);
    }
    session.board = game.board;
    session.playUi = game.playUi;

    // Start values for each canvas: at a camera size of CANVAS_CAMERA_SIZE the scale comes out as
    // exactly CANVAS_TO_WORLD. A root whose reference is empty is skipped.
    for (const ObjectRef& root : game.canvasRoots) {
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
            // Edits go where the levels are read from.
            tool->levelFolder = setup.levelsDir / "LevelString";
            tool->showDebugLabels(true);
        }
    }
    if (setup.autoplay) {
        auto& player = scene.createObject("Autoplayer").addComponent<Autoplayer>();
        // Without a given think time the component's own default stays in force.
        if (setup.autoplayThink) player.thinkSeconds = *setup.autoplayThink;
    }
    if (!setup.taps.empty()) {
        scene.createObject("ScriptedTaps").addComponent<ScriptedTaps>().paths = setup.taps;
    }
    // The shortcut is handed the managers from the finished build, because it has to wait for
    // loading before it opens the level.
    if (setup.level) {
        auto& shortcut = scene.createObject("LevelShortcut").addComponent<StartLevelAfterLoading>();
        shortcut.loading = game.loadingManager;
        shortcut.ui = game.uiManager;
        shortcut.board = game.board;
        shortcut.level = *setup.level;
    }
    // Moving the session out leaves the Scene where it is on the heap, so the board and playUi
    // pointers stay valid.
    return session;
}

std::string outcomeLine(const GameSession& session, double playedSeconds,
                        const std::string& finalBoard) {
    // Longer text is cut at 511 characters; finalBoard comes last, so a very long path loses its
    // own tail and the figures survive.
    char line[512];
    // 83.6 played seconds print as "84 s", while a board time of 71.26 prints as "71.3 s". The
    // temporary string lives until the call ends, which keeps its c_str() valid.
    std::snprintf(
        line, sizeof line,
        "Level %d: %s after %.0f s of play (%.1f s on the board), %d stars (mark %d). Final "
        "board: %s",
        session.board->levelIndex, std::string(levelOutcomeName(session.board->outcome)).c_str(),
        playedSeconds, static_cast<double>(session.board->playingTime), session.playUi->currentStar,
        session.playUi->starMark, finalBoard.c_str());
    return line;
}

}  // namespace tess::app
