// Builds the play screen's heads-up display and the components around it, so
// that a play scene is assembled in a few calls:
//   buildPlayScene(scene);              // camera and board
//   buildPlayServices(scene, sink);     // analytics chain and popup manager
//   buildPlayUI(scene);                 // timer, star bar, boosters, tutorial
#pragma once

#include <memory>

#include "engine/scene.h"
#include "services/analytic_manager.h"
#include "services/analytics_sink.h"
#include "services/game_analytic.h"
#include "services/native_manager.h"
#include "ui/play_ui.h"
#include "ui/popup_manager.h"

namespace tess {

// The HUD is laid out in canvas units of a 1080 x 1920 portrait screen; its
// root scales them down to world units.
inline constexpr float CANVAS_TO_WORLD = 0.01f;
inline constexpr float CANVAS_WIDTH = 1080;
inline constexpr float CANVAS_HALF_HEIGHT = 960;
// HUD elements draw over the board, the gold bar over popups.
inline constexpr int32_t HUD_SORTING_LAYER = 10;
inline constexpr int32_t GOLD_BAR_SORTING_LAYER = 30;

// The "PlayUI" object with every child and reference PlayUI looks up, the
// booster and skip buttons wired to it.
PlayUI& buildPlayUI(Scene& scene);

struct PlayServices {
    NativeManager* nativeManager = nullptr;
    AnalyticManager* analyticManager = nullptr;
    GameAnalytic* gameAnalytic = nullptr;
    PopupManager* popupManager = nullptr;  // with its "Popups" and "Gold" children
};

// Events go to sink; none keeps them in the log only.
PlayServices buildPlayServices(Scene& scene, std::shared_ptr<AnalyticsSink> sink);

}  // namespace tess
