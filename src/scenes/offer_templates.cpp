/*
 * Builds the contents of two offer popups, each as a captureless callable that works on the root
 * it receives. The popup component is added first because the button callbacks bind to it; the
 * frame, picture, text lines and buttons then go on the panel that the frame helper returns.
 */
#include "scenes/offer_templates.h"

#include <string>

#include "scenes/offer_widgets.h"
#include "ui/popup_noads.h"
#include "ui/popup_unlimited_time.h"

namespace tess {
namespace {

using offers::LAYER;
using offers::ORDER;
using widgets::addChild;
using widgets::callOn;

constexpr Vec2 PANEL{860, 1040};
constexpr Vec3 PICTURE_POSITION{0, 200, 0};
constexpr Vec2 PICTURE_SIZE{300, 300};
// Comes to 760 by 70 on the 860 wide panel, which leaves 50 free on each side of a centred line.
constexpr Vec2 LINE_SIZE{PANEL.x - 100, 70};
constexpr float LINE_FONT_SIZE = 42;

void addPicture(GameObject& panel, const char* sprite) {
    widgets::addImage(addChild(panel, "Picture", PICTURE_POSITION), sprite, PICTURE_SIZE, LAYER,
                      ORDER);
}

}  // namespace

Template makeUnlimitedTimeTemplate() {
    return [](GameObject& root) {
        PopupUnlimitedTime& popup = root.addComponent<PopupUnlimitedTime>();
        GameObject& panel = offers::addOfferFrame(root, "UNLIMITED TIME", PANEL, 64);
        addPicture(panel, "offer_unlimited_time");
        offers::addPanelText(panel, "Note", {0, -30, 0}, "One level with no time limit",
                             LINE_FONT_SIZE, LINE_SIZE);
        // Starts empty; the popup keeps the reference so that the text can be filled in later.
        popup.ownedText =
            &offers::addPanelText(panel, "Owned", {0, -110, 0}, "", LINE_FONT_SIZE, LINE_SIZE);
        offers::addVideoButton(panel, "Video", {0, -330, 0}, "GET ONE",
                               callOn(popup, &PopupUnlimitedTime::clickVideo));
        widgets::addCloseButton(panel, PANEL, callOn(popup, &PopupUnlimitedTime::clickClose));
    };
}

Template makeNoadsTemplate() {
    return [](GameObject& root) {
        PopupNoads& popup = root.addComponent<PopupNoads>();
        GameObject& panel = offers::addOfferFrame(root, "NO ADS", PANEL);
        addPicture(panel, "offer_noads");
        // Read in a window and in a phone's browser alike: no word of where.
        const char* lines[] = {"Ad-free play is bought in", "the Tessaloo phone app;",
                               "it cannot be bought here."};
        // The bound must match the number of strings above. With i = 0, 1, 2 the lines sit at y =
        // -30, -100 and -170; the step of 70 equals the line height, so the boxes touch without
        // overlapping.
        for (int i = 0; i < 3; ++i) {
            offers::addPanelText(panel, "Line" + std::to_string(i + 1),
                                 {0, -30 - 70 * static_cast<float>(i), 0}, lines[i], LINE_FONT_SIZE,
                                 LINE_SIZE);
        }
        widgets::addCloseButton(panel, PANEL, callOn(popup, &PopupNoads::clickClose));
    };
}

}  // namespace tess
