/*
 * Lays out the home screen in canvas units under one scaled root and hands its parts to two
 * owners: the UIManager takes the clicks and the play label, the HomeManager takes the stage
 * header and the offer buttons. The row of round buttons comes from a table whose entries name
 * both the method to call and the manager field to fill. The spin badge is added after that table
 * has been worked through, because it is attached through the field the loop sets.
 */
#include "scenes/home_screen_template.h"

#include <array>
#include <string>

#include "engine/scene.h"
#include "scenes/play_screen_template.h"
#include "scenes/stage_title_template.h"
#include "scenes/ui_widgets.h"
#include "ui/level_label.h"
#include "ui/popup_manager.h"
#include "ui/save_notice.h"

namespace tess {
namespace {

constexpr int32_t LAYER = widgets::HOME_SORTING_LAYER;
constexpr Vec2 PLAY_BUTTON_SIZE{520, 170};
// Between the title and the play button.
constexpr Vec3 STAGE_HEADER_POSITION{0, 105, 0};
// Applied to the header's root, so its texts and spacing shrink together: 100 units inside it take
// up 80 on the home screen.
constexpr float STAGE_HEADER_SCALE = 0.8f;
constexpr Vec2 ROUND_BUTTON_SIZE{180, 180};
// Round buttons carry their label under the disc, clear of the icon.
constexpr Vec3 ROUND_LABEL_POSITION{0, -118, 0};
constexpr Vec2 ROUND_LABEL_SIZE{220, 60};
constexpr float ROUND_LABEL_FONT_SIZE = 44;
// The badge sits on the disc's upper right rim, over the label and icon.
constexpr Vec3 BADGE_POSITION{62, 62, 0};
constexpr Vec2 BADGE_SIZE{64, 64};
constexpr int32_t BADGE_ORDER = 2;
// Under the round buttons' labels and above the banner, on a dark box that
// keeps the white text well over 4.5:1 whatever the sky behind it.
constexpr Vec3 SAVE_NOTICE_POSITION{0, -640, 0};
constexpr Vec2 SAVE_NOTICE_SIZE{900, 110};
// Leaves 20 units of box on the left and right of the text, and 7 above and below.
constexpr Vec2 SAVE_NOTICE_TEXT_SIZE{860, 96};
constexpr float SAVE_NOTICE_FONT_SIZE = 38;
constexpr Color SAVE_NOTICE_BOX_COLOR{0, 0, 0, 0.8f};

// One row of the button table. Both member pointers are resolved against the live UIManager and
// HomeManager while the screen is built; a null offer marks a button that the HomeManager is not
// given.
struct HomeButton {
    const char* name;
    const char* sprite;
    const char* label;  // empty: the icon alone
    Vec3 position;
    void (UIManager::*click)();
    // The HomeManager field that shows or hides this button, if any.
    ObjectRef HomeManager::*offer = nullptr;
};

// Passes an empty text to addButton and adds the label itself, because the label goes below the
// disc in its own size.
GameObject& addRoundButton(GameObject& home, UIManager& ui, const HomeButton& button) {
    GameObject& object = widgets::addButton(
        home, {button.name, button.position, button.sprite, ROUND_BUTTON_SIZE, "", LAYER},
        widgets::callOn(ui, button.click));
    // Tests the first character, so the label must be an empty string for "none", not a null
    // pointer.
    if (*button.label) {
        widgets::addText(widgets::addChild(object, "Label", ROUND_LABEL_POSITION), button.label,
                         ROUND_LABEL_FONT_SIZE, ROUND_LABEL_SIZE, LAYER, 1);
    }
    return object;
}

// The SaveNotice component sits on the outer object, which stays active, while the box below it
// starts hidden. Hiding the outer object instead would switch the component off along with its
// box.
void addSaveNotice(GameObject& home) {
    GameObject& notice = widgets::addChild(home, "SaveNotice", SAVE_NOTICE_POSITION);
    GameObject& box = widgets::addChild(notice, "Box", {});
    widgets::addImage(box, "popup_shade", SAVE_NOTICE_SIZE, LAYER, BADGE_ORDER).color =
        SAVE_NOTICE_BOX_COLOR;
    widgets::addText(widgets::addChild(box, "Text", {}), SaveNotice::TEXT, SAVE_NOTICE_FONT_SIZE,
                     SAVE_NOTICE_TEXT_SIZE, LAYER, BADGE_ORDER + 1);
    box.setActive(false);
    notice.addComponent<SaveNotice>();
}

// The child is named by HomeManager::NOTIFY, the manager's own constant, so a renamed badge stays
// in step. Its centre lies about 88 units from the middle of the disc, whose radius is 90.
void addBadge(GameObject& button) {
    GameObject& badge = widgets::addChild(button, std::string(HomeManager::NOTIFY), BADGE_POSITION);
    widgets::addImage(badge, "badge_notify", BADGE_SIZE, LAYER, BADGE_ORDER);
}

}  // namespace

// Looks the popup manager up when a reward falls due, not when the callback is set. The manager
// may therefore be built later, and without one the reward is simply not shown.
void wireDailyReward(HomeManager& manager) {
    manager.onDailyRewardDue = [&scene = manager.scene()](int32_t day) {
        if (PopupManager* popups = scene.instance<PopupManager>()) popups->showDailyReward(day);
    };
}

HomeScreen buildHomeScreen(GameObject& parent, UIManager& ui) {
    GameObject& home = widgets::addChild(parent, "Home", {});
    // Everything below is placed in canvas units; this one scale turns them into world units.
    home.setLocalScale({CANVAS_TO_WORLD, CANVAS_TO_WORLD, 1});
    ui.home = &home;
    HomeManager& manager = home.addComponent<HomeManager>();
    wireDailyReward(manager);

    widgets::addText(widgets::addChild(home, "Title", {0, 340, 0}), "TESSALOO", 130, {900, 200},
                     LAYER);
    // The label starts as level 1 and is only a first text; the UIManager gets the label through
    // playNowText.
    GameObject& play = widgets::addButton(
        home, {"Play", {0, -120, 0}, "button_play", PLAY_BUTTON_SIZE, levelLabel(1), LAYER},
        widgets::callOn(ui, &UIManager::playNow));
    // Relies on addButton naming its text child "Label"; the lookup is not checked for null.
    ui.playNowText = play.findChild("Label")->getComponent<TextLabel>();

    StageTitle& stage = addStageTitle(home, "StageTitle", STAGE_HEADER_POSITION, LAYER, 0);
    stage.gameObject().setLocalScale({STAGE_HEADER_SCALE, STAGE_HEADER_SCALE, 1});
    manager.setHomeStage(&stage);

    // The bottom row stands 220 units apart, from -330 to 330. Discs 180 wide leave gaps of 40,
    // and labels 220 wide just meet without overlapping, so a wider label or a fifth button needs
    // new positions.
    const std::array<HomeButton, 6> buttons = {{
        {"Map", "button_map", "MAP", {-330, -420, 0}, &UIManager::showMap},
        {"Spin",
         "button_spin",
         "SPIN",
         {-110, -420, 0},
         &UIManager::showSpin,
         &HomeManager::buttonSpin},
        {"FreeGold",
         "button_free_gold",
         "GOLD",
         {110, -420, 0},
         &UIManager::showFreeGold,
         &HomeManager::buttonFreeGold},
        {"UnlimitedTime",
         "button_unlimited_time",
         "TIME",
         {330, -420, 0},
         &UIManager::showUnlimitedTime,
         &HomeManager::buttonUnlimitTime},
        {"Noads",
         "button_noads",
         "NO ADS",
         {-420, 740, 0},
         &UIManager::showNoads,
         &HomeManager::buttonNoads},
        {"Setting", "button_setting", "", {420, 740, 0}, &UIManager::showSetting},
    }};
    for (const HomeButton& button : buttons) {
        GameObject& object = addRoundButton(home, ui, button);
        // Writes the button into the HomeManager field its row names, for example buttonSpin for
        // "Spin". Map and Setting have no field and are skipped.
        if (button.offer) manager.*button.offer = &object;
    }
    // Must follow the loop: buttonSpin is empty until the "Spin" row has been built.
    addBadge(*manager.buttonSpin.get());
    addSaveNotice(home);
    return {&home, &manager};
}

}  // namespace tess
