/*
 * Assembles the objects behind the screen flow and fills in the UIManager's and LoadingManager's
 * references to them. The background is a separate top-level object; the loading screen and "All"
 * hang under "UI", with the home and play screens inside "All". The PlayUI and the board must
 * exist beforehand, since the first is moved under "All" and both are recorded in the UIManager.
 * Hiding comes last, which leaves the loading screen as the one showing.
 */
#include "scenes/screen_flow_template.h"

#include "anim/chase_component.h"
#include "scenes/home_screen_template.h"
#include "scenes/play_screen_template.h"
#include "scenes/ui_widgets.h"

namespace tess {
namespace {

constexpr Vec2 COIN_SIZE{0.8f, 0.8f};
constexpr Vec2 LOADING_BAR_SIZE{640, 44};

void buildBackground(Scene& scene, UIManager& ui) {
    GameObject& background = scene.createObject("Background");
    background.setLocalScale({CANVAS_TO_WORLD, CANVAS_TO_WORLD, 1});
    GameObject& down = widgets::addChild(background, "BgDown", {});
    widgets::addImage(down, "background", widgets::CANVAS_SIZE, widgets::BACKGROUND_SORTING_LAYER);
    // 400 high and centred at 760, the strip covers y = 560 to 960, the top of the canvas, one
    // order above the full background.
    GameObject& top = widgets::addChild(background, "BgTop", {0, 760, 0});
    widgets::addImage(top, "background_top", {widgets::CANVAS_SIZE.x, 400},
                      widgets::BACKGROUND_SORTING_LAYER, 1);
    top.setActive(false);
    ui.bgDown = &down;
    ui.bgTop = &top;
}

LoadingManager& buildLoadingScreen(GameObject& uiObject) {
    constexpr int32_t layer = widgets::LOADING_SORTING_LAYER;
    GameObject& loading = widgets::addChild(uiObject, std::string(UIManager::LOADING), {});
    // The "UI" object is left unscaled, so this screen carries the canvas scale itself, as the
    // play screen's root does.
    loading.setLocalScale({CANVAS_TO_WORLD, CANVAS_TO_WORLD, 1});
    LoadingManager& manager = loading.addComponent<LoadingManager>();
    widgets::addImage(loading, "loading_background", widgets::SHADE_SIZE, layer);
    widgets::addText(widgets::addChild(loading, "Title", {0, 300, 0}), "TESSALOO", 130, {900, 200},
                     layer, 1);
    GameObject& bar = widgets::addChild(loading, "Bar", {0, -500, 0});
    widgets::addImage(bar, "loading_bar_back", LOADING_BAR_SIZE, layer, 1);
    Image& fill = widgets::addImage(widgets::addChild(bar, "Fill", {}), "loading_bar_fill",
                                    LOADING_BAR_SIZE, layer, 2);
    // Starts empty; the manager receives this image as its progress bar.
    fill.fillAmount = 0;
    manager.progress = &fill;
    return manager;
}

}  // namespace

ScreenFlow buildScreenFlow(Scene& scene, PlayUI& playUi, GameObject& boardObject) {
    GameObject& uiObject = scene.createObject("UI");
    UIManager& ui = uiObject.addComponent<UIManager>();
    buildBackground(scene, ui);
    LoadingManager& loading = buildLoadingScreen(uiObject);

    GameObject& all = widgets::addChild(uiObject, std::string(UIManager::ALL), {});
    const HomeScreen home = buildHomeScreen(all, ui);
    playUi.gameObject().setParent(&all, false);
    ui.play = &playUi.gameObject();
    ui.board = &boardObject;
    ui.flyingGoldTemplate = makeFlyingGoldTemplate();

    // This hides home and play together, as both are children of "All". The board stands outside
    // that tree and needs its own call.
    all.setActive(false);
    boardObject.setActive(false);
    return {&ui, &loading, home.homeManager};
}

// Coins are sized in world units, 0.8 across, so they must not be placed under a parent with the
// canvas scale, which would shrink them to 0.008.
Template makeFlyingGoldTemplate() {
    return [](GameObject& root) {
        widgets::addImage(root, "gold_coin", COIN_SIZE, widgets::COIN_SORTING_LAYER);
        root.addComponent<ChaseComponent>();
    };
}

}  // namespace tess
