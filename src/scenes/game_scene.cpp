/*
 * Builds the play scene, services, popups, managers and screens into one scene, then ties them
 * together with pointers and callbacks. The order matters: the popup manager comes out of the play
 * services, the screen flow takes the finished play screen and board, and the gold counter needs
 * both the popup manager and the flow's UIManager. Links that are called later go through
 * ComponentRef, which is asked for its target at each call, while plain pointers are handed to the
 * managers during the build. House ads, notifications and start-up services are added only when
 * the options supply them.
 */
#include "scenes/game_scene.h"

#include "ads/house/house_ad_networks.h"
#include "audio/audio_setup.h"
#include "scenes/buy_item_template.h"
#include "scenes/chest_reward_template.h"
#include "scenes/consent_template.h"
#include "scenes/daily_template.h"
#include "scenes/free_gold_template.h"
#include "scenes/house_ad_template.h"
#include "scenes/level_result_template.h"
#include "scenes/map_template.h"
#include "scenes/notice_template.h"
#include "scenes/offer_templates.h"
#include "scenes/play_scene.h"
#include "scenes/popup_templates.h"
#include "scenes/screen_flow_template.h"
#include "scenes/spin_template.h"
#include "scenes/ui_widgets.h"
#include "services/m_notification.h"
#include "ui/game_stages.h"
#include "ui/level_interruptions.h"
#include "ui/video_notice.h"

namespace tess {
namespace {

// Up in the corner, clear of the star bar's end, where landing stars burst.
constexpr Vec3 PAUSE_BUTTON_POSITION{460, 60, 0};
constexpr Vec2 PAUSE_BUTTON_SIZE{120, 120};
constexpr Vec3 GOLD_ICON_POSITION{-130, 0, 0};
constexpr Vec2 GOLD_ICON_SIZE{80, 80};

// The top bar's pause button opens the pause popup.
void addPauseButton(PlayUI& playUi, PopupManager& popups) {
    // Without a top bar no button is made, and the lookup of "Pause" in buildGameScene is skipped
    // by the same test.
    GameObject* top = playUi.gameObject().findChild(PlayUI::TOP_BAR);
    if (!top) return;
    playUi.pauseButton = &widgets::addButton(
        *top,
        {"Pause", PAUSE_BUTTON_POSITION, "button_pause", PAUSE_BUTTON_SIZE, "", HUD_SORTING_LAYER},
        widgets::callOn(popups, &PopupManager::showPause));
}

// The gold bar above the popups is the gold counter: its amount is the
// counter text and a coin icon on it is where flying coins land. It lies
// over the play screen's level name, which makes way for it.
void wireGoldCounter(UIManager& ui, PopupManager& popups, const PlayUI& playUi) {
    // Without a gold bar the UIManager gets neither a coin target nor a counter text, and no level
    // name is set to make way.
    GameObject* bar = popups.goldBar.get();
    if (!bar) return;
    // The icon is a child of the bar, so its position counts from the bar's own origin: x = -130
    // is 130 units to the left of it.
    GameObject& icon = widgets::addChild(*bar, "Icon", GOLD_ICON_POSITION);
    widgets::addImage(icon, "gold_coin", GOLD_ICON_SIZE, GOLD_BAR_SORTING_LAYER, 1);
    ui.goldTarget = &icon;
    if (TextLabel* name = playUi.levelName.get()) popups.underGoldBar = &name->gameObject();
    // The amount is looked up separately, so a bar without that child still gets its coin icon and
    // target.
    if (GameObject* amount = bar->findChild("Amount")) {
        ui.goldText = amount->getComponent<TextLabel>();
    }
}

// Only hands the templates over and opens no popup. It needs nothing but the popup manager, so it
// can run before the play screen, the UIManager and the ad manager exist.
void installPopupTemplates(PopupManager& popups, bool debugControls) {
    popups.templateComplete = makeLevelResultTemplate();
    popups.templateFreeGold = makeFreeGoldTemplate();
    popups.templateX2Gold = makeX2GoldTemplate();
    popups.templateTarget = makeLevelTargetTemplate();
    // The flag is passed in while the template is made, so switching the board's debugKeysEnabled
    // later does not change this argument.
    popups.templatePause = makePauseTemplate(debugControls);
    popups.templateSetting = makeSettingTemplate();
    popups.templateOpenChest = makeChestRewardTemplate();
    // buildGameScene gives the home manager its stage catalogue from the same gameStages() call,
    // which keeps the map and the home header on one set of stages.
    popups.templateMap = makeMapTemplate(gameStages());
    popups.templateBuyItem = makeBuyItemTemplate();
    popups.templateSpin = makeSpinTemplate();
    popups.templateDaily = makeDailyTemplate();
    popups.templateUnlimitedTime = makeUnlimitedTimeTemplate();
    popups.templateNoads = makeNoadsTemplate();
    popups.templateConsent = makeConsentTemplate();
    popups.templateNotice = makeNoticeTemplate();
}

// The ad manager gets its networks here; the start-up chain picks one per
// format from remote configuration and sets the ads up.
void setUpHouseAds(GameScene& built, Scene& scene, const GameSceneOptions& options) {
    // The screen comes first because the networks are given a display made on it. The caller has
    // already checked that options.houseAds holds a value; it is dereferenced here without another
    // test.
    HouseAdScreen& screen = buildHouseAdScreen(scene);
    built.houseAdScreen = &screen;
    AdsManager& ads = *built.adsManager;
    const auto networks = std::make_shared<HouseAdNetworks>(ads, houseAdDisplayOn(screen),
                                                            *options.houseAds, options.houseAdSeed);
    ads.networks = networks;
    // Must be set before the native card is built below, since the card is given its id from this
    // field.
    ads.adIds.ID_ADMOB_NATIVE = options.houseAds->nativeUnit;
    if (GameObject* home = built.uiManager->home.get()) {
        // The card gets an aliasing shared_ptr: it points at the AdmobSdk inside the networks
        // object but shares ownership of the whole object. The networks therefore stay alive for
        // as long as the card holds its sdk, even if the ad manager lets go of them.
        NativeAdmob& card =
            buildNativeAdCard(*home, std::shared_ptr<AdmobSdk>(networks, &networks->admob()),
                              ads.adIds.ID_ADMOB_NATIVE);
        built.playUi->homeAdCard = &card.gameObject();
    }
}

}  // namespace

// The result mostly holds plain pointers to objects that belong to the scene, so the scene has to
// outlive it.
GameScene buildGameScene(Scene& scene, const GameSceneOptions& options) {
    GameScene built;
    const PlayScene play = buildPlayScene(scene);
    built.camera = play.camera;
    // The size is half the visible height, so 9.6 shows 19.2 world units from top to bottom.
    built.camera->orthographicSize = CANVAS_CAMERA_SIZE;
    built.board = play.board;
    built.board->debugKeysEnabled = options.debugControls;

    // The popup manager made here is dereferenced on the next line and used by nearly every later
    // step, so this cannot move down.
    built.services = buildPlayServices(scene, options.analyticsSink);
    PopupManager& popups = *built.services.popupManager;
    installPopupTemplates(popups, options.debugControls);

    built.playUi = &buildPlayUI(scene);
    // The anchor belongs to the play screen, so the board can only get its star target once that
    // screen is built.
    built.board->starTarget = built.playUi->starAnchorStart;
    addPauseButton(*built.playUi, popups);

    built.audioManager = scene.instantiate(buildAudioManager, "Audio").getComponent<AudioManager>();
    built.adsManager = &scene.createObject("AdsManager").addComponent<AdsManager>();
    built.services.analyticManager->setAdTuning(built.adsManager);
    built.services.nativeManager->adsManager = built.adsManager;
    built.services.nativeManager->analyticManager = built.services.analyticManager;
    // The notice hangs under the popup manager's object. The callback keeps a ComponentRef to it,
    // not a plain pointer, and does nothing once the notice is gone.
    const ComponentRef<VideoNotice> notice(&buildVideoNotice(popups.gameObject()));
    built.adsManager->onNoVideo = [notice](bool adsRefused) {
        if (VideoNotice* live = notice.get()) live->show(adsRefused);
    };

    const ScreenFlow flow = buildScreenFlow(scene, *built.playUi, built.board->gameObject());
    built.uiManager = flow.uiManager;
    built.loadingManager = flow.loadingManager;
    // The home screen's stage header reads the level map's stages.
    built.homeManager = flow.homeManager;
    built.homeManager->stageCatalog = gameStages();
    // Runs after the screen flow, which supplies the UIManager, and after the play screen, whose
    // level name is looked up.
    wireGoldCounter(*built.uiManager, popups, *built.playUi);
    // Also has to follow the screen flow: the native card goes under ui.home, which is set while
    // the home screen is built.
    if (options.houseAds) setUpHouseAds(built, scene, options);

    built.board->onShowHome = widgets::callOn(*built.uiManager, &UIManager::showHome);
    // The board may call back after a screen has been destroyed, so both callbacks below check
    // their reference before each use.
    const ComponentRef<UIManager> screens(built.uiManager);
    built.board->onLevelUnavailable = [screens](int32_t level) {
        if (UIManager* live = screens.get()) live->onLevelUnavailable(level);
    };
    const ComponentRef<PlayUI> hud(built.playUi);
    built.board->onLost = [hud](LossCause cause) {
        if (PlayUI* live = hud.get()) live->showLossBanner(lossCauseText(cause));
    };

    // The loading manager receives every instance before this function returns, and so before the
    // first frame starts the loading screen.
    LoadingManager& loading = *built.loadingManager;
    loading.boardInstance = built.board;
    loading.playUIInstance = built.playUi;
    loading.homeManagerInstance = built.homeManager;
    loading.popupManagerInstance = &popups;
    loading.uiManagerInstance = built.uiManager;
    loading.audioInstance = built.audioManager;

    // Created before the start-up services, whose factory takes the opener by reference.
    built.consentForm = &scene.createObject("ConsentForm").addComponent<ConsentFormOpener>();
    built.consentForm->popups = &popups;
    built.consentForm->loadingScreen = &loading.gameObject();
    auto& interruptions =
        scene.createObject("LevelInterruptions").addComponent<LevelInterruptions>();
    interruptions.popups = &popups;
    interruptions.board = built.board;
    if (GameObject* top = built.playUi->gameObject().findChild(PlayUI::TOP_BAR)) {
        // Finds the button made by addPauseButton through its name, so the two strings must stay
        // the same.
        interruptions.pauseButton = top->findChild("Pause");
    }
    if (options.notifications) {
        scene.createObject("MNotification").addComponent<MNotification>().service =
            options.notifications;
    }
    // An empty function skips the whole start-up chain. Otherwise it is called once, here, and its
    // result goes straight to the native manager.
    if (options.startupServices) {
        built.services.nativeManager->setStartupServices(
            options.startupServices(*built.consentForm));
    }

    const UIManager& ui = *built.uiManager;
    built.canvasRoots = {ui.getBackground(), &loading.gameObject(), ui.home, ui.play,
                         &popups.gameObject()};
    // The house ad root is scaled by CANVAS_TO_WORLD like the other roots, so it joins the list
    // when it exists.
    if (built.houseAdScreen) built.canvasRoots.push_back(&built.houseAdScreen->gameObject());
    return built;
}

}  // namespace tess
