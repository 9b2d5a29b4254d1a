/*
 * Returns a function that builds the consent form: a framed panel, a stack of short text lines and
 * two answer buttons. Each answer is bound to its own ConsentPopup method, so the component must
 * exist before the buttons do.
 */
#include "scenes/consent_template.h"

#include <array>
#include <string>

#include "scenes/ui_widgets.h"
#include "ui/consent_popup.h"

namespace tess {
namespace {

using widgets::addChild;
using widgets::callOn;

constexpr Vec2 PANEL{900, 1000};
constexpr float LINE_FONT_SIZE = 44;
constexpr Vec2 LINE_BOX{760, 64};
constexpr float FIRST_LINE_Y = 250;
constexpr float LINE_GAP = 70;

// Each entry is a line of its own, broken by hand to suit the 760 wide box. A sixth entry would
// land at y = -100, close above the first button at -180.
constexpr std::array<const char*, 5> LINES = {
    "Ads keep Tessaloo free to play.",
    "May our ad partners use data",
    "from this device to choose",
    "the ads you see?",
    "You can play either way.",
};

}  // namespace

Template makeConsentTemplate() {
    return [](GameObject& root) {
        ConsentPopup& popup = root.addComponent<ConsentPopup>();
        GameObject& panel = *widgets::addPopupFrame(root, "YOUR PRIVACY", PANEL).panel;
        for (size_t i = 0; i < LINES.size(); ++i) {
            // Lines run downwards from 250 in steps of 70: 250, 180, 110, 40 and -30. The index in
            // the name keeps the children distinct, from Line0 to Line4.
            GameObject& line = addChild(panel, "Line" + std::to_string(i),
                                        {0, FIRST_LINE_Y - LINE_GAP * static_cast<float>(i), 0});
            widgets::addText(line, LINES[i], LINE_FONT_SIZE, LINE_BOX,
                             widgets::POPUP_SORTING_LAYER, widgets::PANEL_CONTENT_ORDER)
                .color = widgets::PANEL_TEXT_COLOR;
        }
        widgets::addPanelButton(panel, "Allow", {0, -180, 0}, "ALLOW ADS",
                                callOn(popup, &ConsentPopup::clickAllow));
        widgets::addPanelButton(panel, "Refuse", {0, -340, 0}, "NO THANKS",
                                callOn(popup, &ConsentPopup::clickRefuse), true);
    };
}

}  // namespace tess
