/*
 * Builds the widgets for screens and popups, the larger ones out of the smaller. addChild creates
 * an object under its parent, addImage and addText put a drawable on it, and addButton joins these
 * with a collider and click handling. The panel and close buttons are addButton calls with a fixed
 * look. A popup starts with addPopupFrame, whose panel can then be the parent for those buttons.
 */
#include "scenes/ui_widgets.h"

#include "engine/button.h"
#include "engine/scene.h"
#include "ui/m_button.h"

namespace tess::widgets {
namespace {

constexpr float BUTTON_FONT_SIZE = 52;
constexpr float TITLE_FONT_SIZE = 80;
constexpr float TITLE_MARGIN = 110;
constexpr Vec2 PANEL_BUTTON_SIZE{420, 130};
constexpr Vec2 CLOSE_BUTTON_SIZE{120, 120};
// The close button's gap to the panel's corner, and the title's to the button.
constexpr float CLOSE_BUTTON_INSET = 20;
constexpr float TITLE_CLEARANCE = 16;
constexpr Color SHADE_COLOR{0, 0, 0, 0.6f};

}  // namespace

GameObject& addChild(GameObject& parent, std::string name, Vec3 position) {
    GameObject& child = parent.scene().createObject(std::move(name), &parent);
    child.setLocalPosition(position);
    return child;
}

Image& addImage(GameObject& object, std::string sprite, Vec2 size, int32_t layer, int32_t order) {
    Image& image = object.addComponent<Image>();
    image.sprite = std::move(sprite);
    image.size = size;
    image.sortingLayer = layer;
    image.orderInLayer = order;
    return image;
}

TextLabel& addText(GameObject& object, std::string text, float fontSize, Vec2 size, int32_t layer,
                   int32_t order) {
    TextLabel& label = object.addComponent<TextLabel>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.size = size;
    label.sortingLayer = layer;
    label.orderInLayer = order;
    return label;
}

// The collider takes the picture's size, so the area that can be tapped matches what is drawn. The
// look is only read, so one look can serve several buttons.
GameObject& addButton(GameObject& parent, const ButtonLook& look, std::function<void()> onClick) {
    GameObject& object = addChild(parent, look.name, look.position);
    addImage(object, look.sprite, look.size, look.layer, look.order);
    object.addComponent<BoxCollider>().size = look.size;
    object.addComponent<Button>().addClickListener(std::move(onClick));
    MButton& press = object.addComponent<MButton>();
    press.scaleWhenTouch = true;
    press.negativeSound = look.negative;
    // The label draws one order above its picture: on a popup panel the picture is at
    // PANEL_CONTENT_ORDER, 3, and the text at 4.
    if (!look.label.empty()) {
        addText(addChild(object, "Label", {}), look.label, BUTTON_FONT_SIZE, look.size, look.layer,
                look.order + 1);
    }
    return object;
}

PopupFrame addPopupFrame(GameObject& root, std::string title, Vec2 panelSize) {
    GameObject& shade = addChild(root, "Shade", {});
    addImage(shade, "popup_shade", SHADE_SIZE, POPUP_SORTING_LAYER, 0).color = SHADE_COLOR;
    shade.addComponent<BoxCollider>().size = SHADE_SIZE;

    GameObject& panel = addChild(root, "Panel", {});
    addImage(panel, "popup_panel", panelSize, POPUP_SORTING_LAYER, 1);
    GameObject& titleObject = addChild(panel, "Title", {0, panelSize.y * 0.5f - TITLE_MARGIN, 0});
    // The title sits at x 0, so the close button's room is taken off both sides to keep it
    // centred: 20 + 120 + 16 = 156, doubled to 312, which leaves 588 of a panel 900 wide.
    TextLabel& titleText = addText(
        titleObject, std::move(title), TITLE_FONT_SIZE,
        {panelSize.x - 2 * (CLOSE_BUTTON_INSET + CLOSE_BUTTON_SIZE.x + TITLE_CLEARANCE), 120},
        POPUP_SORTING_LAYER, PANEL_CONTENT_ORDER);
    titleText.color = PANEL_TEXT_COLOR;
    return {&panel, &titleText};
}

GameObject& addPanelButton(GameObject& panel, std::string name, Vec3 position, std::string label,
                           std::function<void()> onClick, bool negative) {
    return addButton(panel,
                     {std::move(name), position, "button_panel", PANEL_BUTTON_SIZE,
                      std::move(label), POPUP_SORTING_LAYER, PANEL_CONTENT_ORDER, negative},
                     std::move(onClick));
}

GameObject& addCloseButton(GameObject& panel, Vec2 panelSize, std::function<void()> onClick) {
    // Positions count from the panel's centre, so half the button and the inset come off each half
    // extent: a 900 by 1000 panel puts the button at 370, 420. Pass the size given to
    // addPopupFrame, or the button misses the corner.
    const Vec3 corner{panelSize.x * 0.5f - CLOSE_BUTTON_SIZE.x * 0.5f - CLOSE_BUTTON_INSET,
                      panelSize.y * 0.5f - CLOSE_BUTTON_SIZE.y * 0.5f - CLOSE_BUTTON_INSET, 0};
    return addButton(panel,
                     {"Close", corner, "button_close", CLOSE_BUTTON_SIZE, "", POPUP_SORTING_LAYER,
                      PANEL_CONTENT_ORDER, true},
                     std::move(onClick));
}

}  // namespace tess::widgets
