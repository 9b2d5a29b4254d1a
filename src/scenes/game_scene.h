// Assembles the whole game in a scene: the camera and board, the play screen,
// the analytics chain, the audio and ad managers, the screen flow with its
// loading and home screens, and the popup manager with every popup template. The scene's
// own services (store, random source, clock, text resources) are used as they
// are. The first frame starts the loading screen; a second later the game is
// in the tutorial (first launch) or on the home screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/house/house_ad_server.h"
#include "audio/audio_manager.h"
#include "economy/home_manager.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "game/board/board.h"
#include "scenes/play_screen_template.h"
#include "services/analytics_sink.h"
#include "services/local_notifications.h"
#include "services/startup_services.h"
#include "ui/consent_form_opener.h"
#include "ui/house_ad_screen.h"
#include "ui/loading_manager.h"
#include "ui/play_ui.h"
#include "ui/popup_manager.h"
#include "ui/ui_manager.h"

namespace tess {

struct GameSceneOptions {
    // Where analytics events go; none keeps them in the log only.
    std::shared_ptr<AnalyticsSink> analyticsSink;
    // For testers: the arrow keys step through levels and the pause popup
    // offers next level, previous level and the background switch.
    bool debugControls = false;
    // The house ad network and how it serves; none: no ad network.
    std::optional<HouseAdSettings> houseAds;
    uint64_t houseAdSeed = 0;
    // The outside services the native manager starts, given the consent
    // form's opener; none: no start-up chain and no ad set-up.
    std::function<StartupServices(ConsentFormOpener&)> startupServices;
    // Where reminder notifications are scheduled; none: no reminders.
    std::shared_ptr<LocalNotificationService> notifications;
};

struct GameScene {
    Camera* camera = nullptr;
    Board* board = nullptr;
    PlayUI* playUi = nullptr;
    PlayServices services;  // analytics chain and popup manager
    AudioManager* audioManager = nullptr;
    // Set up by the native manager's start-up chain, with house ads and
    // start-up services; otherwise every request stops after its first event.
    AdsManager* adsManager = nullptr;
    HouseAdScreen* houseAdScreen = nullptr;  // with house ads only
    // Shows the consent platform's form as a popup once loading is over.
    ConsentFormOpener* consentForm = nullptr;
    UIManager* uiManager = nullptr;
    LoadingManager* loadingManager = nullptr;
    HomeManager* homeManager = nullptr;
    // The objects laid out in canvas units at scale CANVAS_TO_WORLD: the
    // background, loading, home and play screens and the popup manager. A
    // platform whose camera changes size fits these to it.
    std::vector<ObjectRef> canvasRoots;
};

// Half the visible height that shows the whole portrait canvas; levels set
// their own as they start.
inline constexpr float CANVAS_CAMERA_SIZE = 9.6f;

GameScene buildGameScene(Scene& scene, const GameSceneOptions& options);

}  // namespace tess
