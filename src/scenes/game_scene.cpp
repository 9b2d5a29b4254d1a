#include "scenes/game_scene.h"

#include "audio/audio_setup.h"
#include "scenes/chest_reward_template.h"
#include "scenes/free_gold_template.h"
#include "scenes/level_result_template.h"
#include "scenes/map_template.h"
#include "scenes/play_scene.h"
#include "scenes/popup_templates.h"
#include "scenes/screen_flow_template.h"
#include "scenes/stand_in_popup_templates.h"
#include "scenes/ui_widgets.h"
#include "ui/game_stages.h"

namespace tess {
namespace {

constexpr Vec3 PAUSE_BUTTON_POSITION{440, 30, 0};
constexpr Vec2 PAUSE_BUTTON_SIZE{120, 120};
constexpr Vec3 GOLD_ICON_POSITION{-130, 0, 0};
constexpr Vec2 GOLD_ICON_SIZE{80, 80};

// The top bar's pause button opens the pause popup.
void addPauseButton(PlayUI& playUi, PopupManager& popups) {
    GameObject* top = playUi.gameObject().findChild(PlayUI::TOP_BAR);
    if (!top) return;
    widgets::addButton(
        *top,
        {"Pause", PAUSE_BUTTON_POSITION, "button_pause", PAUSE_BUTTON_SIZE, "", HUD_SORTING_LAYER},
        widgets::callOn(popups, &PopupManager::showPause));
}

// The gold bar above the popups is the gold counter: its amount is the
// counter text and a coin icon on it is where flying coins land.
void wireGoldCounter(UIManager& ui, PopupManager& popups) {
    GameObject* bar = popups.goldBar.get();
    if (!bar) return;
    GameObject& icon = widgets::addChild(*bar, "Icon", GOLD_ICON_POSITION);
    widgets::addImage(icon, "gold_coin", GOLD_ICON_SIZE, GOLD_BAR_SORTING_LAYER, 1);
    ui.goldTarget = &icon;
    if (GameObject* amount = bar->findChild("Amount")) {
        ui.goldText = amount->getComponent<TextLabel>();
    }
}

void installPopupTemplates(PopupManager& popups, bool debugControls) {
    installStandInTemplates(popups);
    popups.templateComplete = makeLevelResultTemplate();
    popups.templateFreeGold = makeFreeGoldTemplate();
    popups.templateX2Gold = makeX2GoldTemplate();
    popups.templateTarget = makeLevelTargetTemplate();
    popups.templatePause = makePauseTemplate(debugControls);
    popups.templateSetting = makeSettingTemplate();
    popups.templateOpenChest = makeChestRewardTemplate();
    popups.templateMap = makeMapTemplate(gameStages());
}

}  // namespace

GameScene buildGameScene(Scene& scene, const GameSceneOptions& options) {
    GameScene built;
    const PlayScene play = buildPlayScene(scene);
    built.camera = play.camera;
    built.camera->orthographicSize = CANVAS_CAMERA_SIZE;
    built.board = play.board;
    built.board->debugKeysEnabled = options.debugControls;

    built.services = buildPlayServices(scene, options.analyticsSink);
    PopupManager& popups = *built.services.popupManager;
    installPopupTemplates(popups, options.debugControls);

    built.playUi = &buildPlayUI(scene);
    built.board->starTarget = built.playUi->starAnchorStart;
    addPauseButton(*built.playUi, popups);

    built.audioManager = scene.instantiate(buildAudioManager, "Audio").getComponent<AudioManager>();
    built.adsManager = &scene.createObject("AdsManager").addComponent<AdsManager>();
    built.services.analyticManager->setAdTuning(built.adsManager);

    const ScreenFlow flow = buildScreenFlow(scene, *built.playUi, built.board->gameObject());
    built.uiManager = flow.uiManager;
    built.loadingManager = flow.loadingManager;
    // The home screen's stage header reads the level map's stages.
    built.homeManager = flow.homeManager;
    built.homeManager->stageCatalog = gameStages();
    wireGoldCounter(*built.uiManager, popups);

    built.board->onShowHome = widgets::callOn(*built.uiManager, &UIManager::showHome);

    LoadingManager& loading = *built.loadingManager;
    loading.boardInstance = built.board;
    loading.playUIInstance = built.playUi;
    loading.homeManagerInstance = built.homeManager;
    loading.popupManagerInstance = &popups;
    loading.uiManagerInstance = built.uiManager;
    loading.audioInstance = built.audioManager;

    const UIManager& ui = *built.uiManager;
    built.canvasRoots = {ui.getBackground(), &loading.gameObject(), ui.home, ui.play,
                         &popups.gameObject()};
    return built;
}

}  // namespace tess
