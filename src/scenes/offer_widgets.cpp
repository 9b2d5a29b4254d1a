/*
 * Wraps the general widget builders so that the offer popups share one sorting layer, drawing
 * order, button size and set of text colours. The buy and video buttons both go through
 * addIconButton and differ in sprite and label colour, while the go button uses the plain button
 * builder. The references returned point at objects in the tree under the given parent, so callers
 * may store or adjust them but do not own them.
 */
#include "scenes/offer_widgets.h"

namespace tess::offers {
namespace {

// Both icons take the left end; the label is centred on what remains.
constexpr float LABEL_SHIFT = 34;
// 370 - 68 - 40 = 262 wide. Centred at x = 34 it runs from -97 to 165 on a button that runs from
// -185 to 185, which leaves 88 for the icon and 20 at the right end.
constexpr Vec2 LABEL_SIZE{OFFER_BUTTON_SIZE.x - 2 * LABEL_SHIFT - 40, OFFER_BUTTON_SIZE.y};

GameObject& addIconButton(GameObject& panel, std::string name, Vec3 position, std::string sprite,
                          std::string label, Color labelColor, std::function<void()> onClick) {
    GameObject& button = widgets::addButton(
        panel, {std::move(name), position, std::move(sprite), OFFER_BUTTON_SIZE, "", LAYER, ORDER},
        std::move(onClick));
    // The label is a child of its own so that it can be shifted off the icon and coloured; one
    // order higher, it is drawn over the button's picture.
    TextLabel& text = widgets::addText(widgets::addChild(button, "Label", {LABEL_SHIFT, 0, 0}),
                                       std::move(label), 48, LABEL_SIZE, LAYER, ORDER + 1);
    text.color = labelColor;
    return button;
}

}  // namespace

GameObject& addOfferFrame(GameObject& root, std::string title, Vec2 panelSize,
                          float titleFontSize) {
    const widgets::PopupFrame frame = widgets::addPopupFrame(root, std::move(title), panelSize);
    frame.title->color = widgets::PANEL_TEXT_COLOR;
    // Zero, the default argument, or a negative size keeps the font size the frame was built with.
    if (titleFontSize > 0) frame.title->fontSize = titleFontSize;
    return *frame.panel;
}

TextLabel& addPanelText(GameObject& panel, std::string name, Vec3 position, std::string text,
                        float fontSize, Vec2 size) {
    TextLabel& label = widgets::addText(widgets::addChild(panel, std::move(name), position),
                                        std::move(text), fontSize, size, LAYER, ORDER);
    label.color = widgets::PANEL_TEXT_COLOR;
    return label;
}

GameObject& addGoButton(GameObject& panel, std::string name, Vec3 position, std::string label,
                        std::function<void()> onClick) {
    return widgets::addButton(
        panel,
        {std::move(name), position, "button_go", OFFER_BUTTON_SIZE, std::move(label), LAYER, ORDER},
        std::move(onClick));
}

GameObject& addBuyButton(GameObject& panel, std::string name, Vec3 position, std::string label,
                         std::function<void()> onClick) {
    return addIconButton(panel, std::move(name), position, "button_buy", std::move(label), Color{},
                         std::move(onClick));
}

GameObject& addVideoButton(GameObject& panel, std::string name, Vec3 position, std::string label,
                           std::function<void()> onClick) {
    return addIconButton(panel, std::move(name), position, "button_video", std::move(label),
                         DARK_LABEL, std::move(onClick));
}

}  // namespace tess::offers
