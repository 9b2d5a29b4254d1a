/*
 * Provides the level target, pause and settings popups as callables that build their tree under a
 * given root. Each adds its popup component first, then a frame with a title and panel, and
 * finally the controls, whose callbacks are bound to that component. Pause and settings use the
 * same component class and the same row of toggles, and differ in the panel size and in which
 * buttons they offer. The fields set on the component are its way to reach the built objects
 * later.
 */
#include "scenes/popup_templates.h"

#include <array>
#include <string>

#include "scenes/ui_widgets.h"
#include "ui/popup_level_target.h"
#include "ui/popup_pause.h"

namespace tess {
namespace {

using widgets::addPanelButton;
using widgets::callOn;

// Title, time limit, the board's picture, up to four feature lines, PLAY.
constexpr Vec2 TARGET_PANEL{820, 1040};
constexpr float TARGET_TIME_Y = 290;
constexpr float TARGET_SHAPE_Y = 130;
constexpr float TARGET_FIRST_FEATURE_Y = -30;
// A little more than the line box's height of 54, which leaves a gap of 4 between feature lines.
constexpr float TARGET_FEATURE_SPACING = 58;
constexpr float TARGET_PLAY_Y = -380;
constexpr float TARGET_LINE_FONT_SIZE = 42;
constexpr Vec2 TARGET_LINE_BOX{700, 54};
constexpr Vec2 PAUSE_PANEL{860, 1240};
constexpr Vec2 SETTING_PANEL{860, 920};
constexpr Vec2 TOGGLE_SIZE{180, 180};
// Its two words on one line.
constexpr Vec2 PRIVACY_BUTTON_SIZE{600, 130};
// Leaves 50 between neighbouring toggles, which are 180 wide.
constexpr float TOGGLE_SPACING = 230;
// Measured from the toggle's centre. The mark is 58 high and so spans y = -43 to -101, crossing
// the toggle's lower edge at -90.
constexpr Vec3 OFF_MARK_POSITION{0, -72, 0};
constexpr Vec2 OFF_MARK_SIZE{132, 58};
constexpr Vec2 OFF_MARK_TEXT_BOX{110, 44};
constexpr float OFF_MARK_FONT_SIZE = 38;

// One row of the toggle table: what to draw, which PopupPause field receives the button's image
// and which handler a click calls.
struct Toggle {
    const char* name;
    const char* sprite;
    ComponentRef<Image> PopupPause::*image;
    void (PopupPause::*click)();
};

// An OFF label across a toggle's lower edge: the dimmed tint alone does not
// read at a glance.
void addOffMark(GameObject& toggle) {
    // Named by the popup's own constant, so the two sides agree on the name of this child.
    GameObject& mark =
        widgets::addChild(toggle, std::string(PopupPause::OFF_MARK), OFF_MARK_POSITION);
    // The mark lies two orders above the toggle's image and its text one higher still, so neither
    // is covered by the picture beneath.
    widgets::addImage(mark, "notice_toast", OFF_MARK_SIZE, widgets::POPUP_SORTING_LAYER,
                      widgets::PANEL_CONTENT_ORDER + 2);
    widgets::addText(mark, "OFF", OFF_MARK_FONT_SIZE, OFF_MARK_TEXT_BOX,
                     widgets::POPUP_SORTING_LAYER, widgets::PANEL_CONTENT_ORDER + 3);
    // Starts hidden, so a toggle looks switched on until its mark is activated.
    mark.setActive(false);
}

// The music, sound and vibration toggles in a row at height y.
void addToggles(GameObject& panel, PopupPause& popup, float y) {
    const std::array<Toggle, 3> toggles = {{
        {"Music", "toggle_music", &PopupPause::buttonMusic, &PopupPause::clickMusic},
        {"Sound", "toggle_sound", &PopupPause::buttonEffect, &PopupPause::clickSound},
        {"Vibrate", "toggle_vibrate", &PopupPause::buttonVibrate, &PopupPause::clickVibrate},
    }};
    for (size_t i = 0; i < toggles.size(); ++i) {
        const Toggle& toggle = toggles[i];
        // The middle toggle is centred: i = 0, 1, 2 gives x = -230, 0 and 230. The 1 subtracted
        // fits a row of three.
        const Vec3 position{(static_cast<float>(i) - 1) * TOGGLE_SPACING, y, 0};
        GameObject& button =
            widgets::addButton(panel,
                               {toggle.name, position, toggle.sprite, TOGGLE_SIZE, "",
                                widgets::POPUP_SORTING_LAYER, widgets::PANEL_CONTENT_ORDER},
                               callOn(popup, toggle.click));
        // Keeps the button's own image, so that the popup can tint the toggle to show its state.
        popup.*toggle.image = button.getComponent<Image>();
        addOffMark(button);
    }
}

}  // namespace

Template makeLevelTargetTemplate() {
    return [](GameObject& root) {
        PopupLevelTarget& popup = root.addComponent<PopupLevelTarget>();
        const widgets::PopupFrame frame = widgets::addPopupFrame(root, "LEVEL", TARGET_PANEL);
        GameObject& panel = *frame.panel;
        popup.title = frame.title;
        // Captures the panel by reference, which is fine because the lambda is used only while
        // this popup is being built. It returns the label's address, which is stored in the
        // popup's fields.
        const auto addLine = [&panel](std::string name, float y) {
            TextLabel& text = widgets::addText(
                widgets::addChild(panel, std::move(name), {0, y, 0}), "", TARGET_LINE_FONT_SIZE,
                TARGET_LINE_BOX, widgets::POPUP_SORTING_LAYER, widgets::PANEL_CONTENT_ORDER);
            text.color = widgets::PANEL_TEXT_COLOR;
            return &text;
        };
        popup.timeText = addLine("Time", TARGET_TIME_Y);
        // An empty object marking where the board's picture goes; the layer and order set next
        // give what is drawn there its place among the panel's contents.
        popup.shape = &widgets::addChild(panel, "Shape", {0, TARGET_SHAPE_Y, 0});
        popup.shapeLayer = widgets::POPUP_SORTING_LAYER;
        popup.shapeOrder = widgets::PANEL_CONTENT_ORDER;
        // The array in the popup sets the number of lines. Four of them would sit at y = -30, -88,
        // -146 and -204, well above the PLAY button at -380.
        for (size_t i = 0; i < popup.featureTexts.size(); ++i) {
            popup.featureTexts[i] =
                addLine("Feature" + std::to_string(i + 1),
                        TARGET_FIRST_FEATURE_Y - static_cast<float>(i) * TARGET_FEATURE_SPACING);
        }
        addPanelButton(panel, "Play", {0, TARGET_PLAY_Y, 0}, "PLAY",
                       callOn(popup, &PopupLevelTarget::clickPlay));
        widgets::addCloseButton(*frame.panel, TARGET_PANEL,
                                callOn(popup, &PopupLevelTarget::clickClose));
    };
}

Template makePauseTemplate(bool debugButtons) {
    // The flag is captured by value because the callable runs after this function has returned.
    return [debugButtons](GameObject& root) {
        PopupPause& popup = root.addComponent<PopupPause>();
        const widgets::PopupFrame frame = widgets::addPopupFrame(root, "PAUSED", PAUSE_PANEL);
        GameObject& panel = *frame.panel;
        // The toggles reach down to y = 250; the four buttons below follow at steps of 150, from
        // 140 to -310.
        addToggles(panel, popup, 340);
        addPanelButton(panel, "Continue", {0, 140, 0}, "CONTINUE",
                       callOn(popup, &PopupPause::clickContinue));
        addPanelButton(panel, "Reset", {0, -10, 0}, "RESTART",
                       callOn(popup, &PopupPause::clickReset));
        addPanelButton(panel, "Home", {0, -160, 0}, "HOME", callOn(popup, &PopupPause::clickHome));
        addPanelButton(panel, "Tutorial", {0, -310, 0}, "TUTORIAL",
                       callOn(popup, &PopupPause::clickTutorial));
        widgets::addCloseButton(panel, PAUSE_PANEL, callOn(popup, &PopupPause::clickClose));
        // Ends the build for the normal popup, so anything that both variants need must be added
        // before this line.
        if (!debugButtons) return;
        // A holder for the debug row, so the three buttons are placed relative to it. At 240 wide
        // and 270 apart they reach x = -390 to 390, inside the panel's half width of 430.
        GameObject& debug = widgets::addChild(panel, "Debug", {0, -480, 0});
        const Vec2 small{240, 100};
        const int32_t layer = widgets::POPUP_SORTING_LAYER;
        const int32_t order = widgets::PANEL_CONTENT_ORDER;
        widgets::addButton(debug, {"Back", {-270, 0, 0}, "button_panel", small, "<", layer, order},
                           callOn(popup, &PopupPause::debugBack));
        widgets::addButton(debug,
                           {"Background", {0, 0, 0}, "button_panel", small, "BG", layer, order},
                           callOn(popup, &PopupPause::debugBackground));
        widgets::addButton(debug, {"Next", {270, 0, 0}, "button_panel", small, ">", layer, order},
                           callOn(popup, &PopupPause::debugNext));
    };
}

Template makeSettingTemplate() {
    return [](GameObject& root) {
        // The same component as the pause popup, here without continue, restart and home buttons.
        PopupPause& popup = root.addComponent<PopupPause>();
        const widgets::PopupFrame frame = widgets::addPopupFrame(root, "SETTINGS", SETTING_PANEL);
        GameObject& panel = *frame.panel;
        addToggles(panel, popup, 150);
        addPanelButton(panel, "Tutorial", {0, -80, 0}, "TUTORIAL",
                       callOn(popup, &PopupPause::clickTutorial));
        // Uses the general button helper, since this label needs a width of its own, 600, to fit
        // on one line.
        widgets::addButton(panel,
                           {"Privacy",
                            {0, -240, 0},
                            "button_panel",
                            PRIVACY_BUTTON_SIZE,
                            "PRIVACY CHOICES",
                            widgets::POPUP_SORTING_LAYER,
                            widgets::PANEL_CONTENT_ORDER},
                           callOn(popup, &PopupPause::clickPrivacyChoices));
        widgets::addCloseButton(panel, SETTING_PANEL, callOn(popup, &PopupPause::clickClose));
    };
}

}  // namespace tess
