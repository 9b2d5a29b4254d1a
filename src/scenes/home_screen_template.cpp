#include "scenes/home_screen_template.h"

#include <array>

#include "scenes/play_screen_template.h"
#include "scenes/ui_widgets.h"
#include "ui/level_label.h"

namespace tess {
namespace {

constexpr int32_t LAYER = widgets::HOME_SORTING_LAYER;
constexpr Vec2 PLAY_BUTTON_SIZE{520, 170};
constexpr Vec2 ROUND_BUTTON_SIZE{180, 180};

struct HomeButton {
    const char* name;
    const char* sprite;
    const char* label;
    Vec3 position;
    void (UIManager::*click)();
};

}  // namespace

GameObject& buildHomeScreen(GameObject& parent, UIManager& ui) {
    GameObject& home = widgets::addChild(parent, "Home", {});
    home.setLocalScale({CANVAS_TO_WORLD, CANVAS_TO_WORLD, 1});
    ui.home = &home;

    widgets::addText(widgets::addChild(home, "Title", {0, 480, 0}), "TESSALOO", 130, {900, 200},
                     LAYER);
    GameObject& play = widgets::addButton(
        home, {"Play", {0, -120, 0}, "button_play", PLAY_BUTTON_SIZE, levelLabel(1), LAYER},
        widgets::callOn(ui, &UIManager::playNow));
    ui.playNowText = play.findChild("Label")->getComponent<TextLabel>();

    const std::array<HomeButton, 7> buttons = {{
        {"Map", "button_map", "MAP", {-330, -420, 0}, &UIManager::showMap},
        {"Spin", "button_spin", "SPIN", {-110, -420, 0}, &UIManager::showSpin},
        {"FreeGold", "button_free_gold", "GOLD", {110, -420, 0}, &UIManager::showFreeGold},
        {"UnlimitedTime",
         "button_unlimited_time",
         "TIME",
         {330, -420, 0},
         &UIManager::showUnlimitedTime},
        {"Noads", "button_noads", "NO ADS", {-420, 740, 0}, &UIManager::showNoads},
        {"Setting", "button_setting", "", {420, 740, 0}, &UIManager::showSetting},
        {"RateMyApp", "button_rate", "RATE", {420, 540, 0}, &UIManager::showRateMyApp},
    }};
    for (const HomeButton& button : buttons) {
        widgets::addButton(
            home,
            {button.name, button.position, button.sprite, ROUND_BUTTON_SIZE, button.label, LAYER},
            widgets::callOn(ui, button.click));
    }
    return home;
}

}  // namespace tess
