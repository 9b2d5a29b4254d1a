/*
 * Makes placeholder popups and puts them in the popup manager's template slots. standIn returns a
 * template that, run on a root object, adds the popup component, has buildFrame lay out the frame
 * and wire the detail text, then adds a fixed note and a close button. The component type is a
 * parameter and has to offer a detail text pointer and a clickClose method.
 */
#include "scenes/stand_in_popup_templates.h"

#include <string>

#include "scenes/ui_widgets.h"
#include "ui/stand_in_popups.h"

namespace tess {
namespace {

using widgets::callOn;

constexpr Vec2 PANEL{860, 720};
constexpr Vec3 DETAIL_POSITION{0, 60, 0};
constexpr Vec3 NOTE_POSITION{0, -80, 0};
constexpr float DETAIL_FONT_SIZE = 56;
constexpr float NOTE_FONT_SIZE = 44;

// The frame with the title and the empty detail line; returns the panel.
template <class StandIn>
GameObject& buildFrame(GameObject& root, StandIn& popup, const std::string& title) {
    const widgets::PopupFrame frame = widgets::addPopupFrame(root, title, PANEL);
    // Starts empty and is filled through popup.detail. On the 860-wide panel the text gets 780,
    // which leaves 40 clear on each side.
    popup.detail = &widgets::addText(widgets::addChild(*frame.panel, "Detail", DETAIL_POSITION), "",
                                     DETAIL_FONT_SIZE, {PANEL.x - 80, 100},
                                     widgets::POPUP_SORTING_LAYER, widgets::PANEL_CONTENT_ORDER);
    return *frame.panel;
}

template <class StandIn>
Template standIn(std::string title) {
    // The closure owns the title because it runs after standIn has returned.
    return [title = std::move(title)](GameObject& root) {
        StandIn& popup = root.addComponent<StandIn>();
        GameObject& panel = buildFrame(root, popup, title);
        widgets::addText(widgets::addChild(panel, "Note", NOTE_POSITION), "Coming soon",
                         NOTE_FONT_SIZE, {PANEL.x - 80, 80}, widgets::POPUP_SORTING_LAYER,
                         widgets::PANEL_CONTENT_ORDER);
        widgets::addCloseButton(panel, PANEL, callOn(popup, &StandIn::clickClose));
    };
}

}  // namespace

// Each assignment replaces what the slot held, so a template set before this call is lost.
void installStandInTemplates(PopupManager& popups) {
    popups.templateUnlimitedTime = standIn<StandInUnlimitedTimePopup>("UNLIMITED TIME");
    popups.templateNoads = standIn<PlainStandInPopup>("NO ADS");
    popups.templateSpin = standIn<PlainStandInPopup>("LUCKY SPIN");
    popups.templateDaily = standIn<StandInDailyPopup>("DAILY REWARD");
    popups.templateBuyItem = standIn<StandInBuyItemPopup>("BUY BOOSTER");
}

}  // namespace tess
