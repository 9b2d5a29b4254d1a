#include "game_session.h"

#include "audio/audio_setup.h"
#include "engine/game_object.h"
#include "engine/text_resources.h"
#include "hud_follows_camera.h"
#include "scenes/play_scene.h"
#include "scenes/play_screen_template.h"
#include "services/analytics_file_sink.h"
#include "state/pref_keys.h"

namespace tess::app {
namespace {

int firstLevel(const SessionSetup& setup) {
    if (setup.level) return *setup.level;
    if (setup.prefs->readInt(keys::TUT_FINISH, 0) != 1) return 0;
    return std::max(1, setup.prefs->readInt(keys::LEVEL_UNLOCKED, 1));
}

void followCamera(GameObject* hudRoot, Camera* camera) {
    if (!hudRoot) return;
    auto& follow = hudRoot->addComponent<HudFollowsCamera>();
    follow.camera = camera;
    follow.canvasToWorld = CANVAS_TO_WORLD;
}

}  // namespace

GameSession startGameSession(const SessionSetup& setup) {
    GameSession session;
    session.scene = std::make_unique<Scene>(SceneServices{
        std::make_shared<Random>(setup.seed), setup.prefs, std::make_shared<SystemClock>(),
        std::make_shared<DirectoryResources>(setup.levelsDir)});
    Scene& scene = *session.scene;
    if (setup.audio) scene.outputs().attachAudio(setup.audio);
    if (setup.haptics) scene.outputs().attachHaptics(setup.haptics);

    const PlayScene play = buildPlayScene(scene);
    session.board = play.board;
    const PlayServices services =
        buildPlayServices(scene, std::make_shared<FileAnalyticsSink>(setup.analyticsFile.string()));
    PlayUI& playUi = buildPlayUI(scene);
    followCamera(&playUi.gameObject(), play.camera);
    followCamera(&services.popupManager->gameObject(), play.camera);
    session.board->starTarget = playUi.starAnchorStart;
    session.board->debugKeysEnabled = setup.editor;
    scene.instantiate(buildAudioManager, "Audio");

    scene.step(0);  // every component starts before the level does
    session.board->playLevel(firstLevel(setup));
    return session;
}

}  // namespace tess::app
