/*
 * Builds the chest popup: a frame, the open chest, a row of four boosters with counts, and two
 * claim buttons. PopupBoxReward goes on the root first, since the item row fills its object fields
 * and the buttons call its methods. The row is driven by a table that ties each picture to the
 * field receiving its object, so a booster's look and its place in the popup cannot drift apart.
 */
#include "scenes/chest_reward_template.h"

#include <array>
#include <string>

#include "anim/chase_component.h"
#include "scenes/offer_widgets.h"
#include "scenes/ui_widgets.h"
#include "ui/popup_box_reward.h"

namespace tess {
namespace {

using widgets::callOn;

constexpr Vec2 PANEL{900, 1100};
constexpr Vec3 CHEST_POSITION{0, 180, 0};
constexpr Vec2 CHEST_SIZE{380, 320};
constexpr float ITEM_ROW_Y = -110;
// Slots are 180 wide, so neighbours stand 20 apart.
constexpr float ITEM_SPACING = 200;
constexpr Vec2 SLOT_SIZE{180, 180};
constexpr Vec2 ICON_SIZE{130, 130};
constexpr Vec3 COUNT_POSITION{0, -125, 0};
constexpr float COUNT_FONT_SIZE = 56;
constexpr float BUTTON_ROW_Y = -390;
// Side by side within the panel's rim.
constexpr float BUTTON_X = 190;
constexpr Vec2 BUTTON_SIZE{360, 130};

// One entry of the row: the object's name, its sprite and the popup field that will refer to it.
struct Item {
    const char* name;
    const char* icon;
    ObjectRef PopupBoxReward::*field;
};

// Left to right in the order the contents travel.
constexpr std::array<Item, 4> ITEMS = {{
    {"Change", "booster_change", &PopupBoxReward::changeObject},
    {"Swap", "booster_swap", &PopupBoxReward::swapObject},
    {"Defuse", "booster_defuse", &PopupBoxReward::defuseObject},
    {"Search", "booster_search", &PopupBoxReward::searchObject},
}};

// Makes one slot per table entry, with icon and count as its children, and stores the slot itself
// in the popup.
void addItems(GameObject& panel, PopupBoxReward& popup) {
    const int32_t layer = widgets::POPUP_SORTING_LAYER;
    const int32_t order = widgets::PANEL_CONTENT_ORDER;
    for (size_t i = 0; i < ITEMS.size(); ++i) {
        const Item& look = ITEMS[i];
        // Centres the row on the panel: 1.5 is the middle of indices 0 to 3, giving x of -300,
        // -100, 100 and 300. The outer slots reach 390 of the panel's half width of 450. A
        // different number of items needs another middle.
        const float x = (static_cast<float>(i) - 1.5f) * ITEM_SPACING;
        GameObject& item = widgets::addChild(panel, look.name, {x, ITEM_ROW_Y, 0});
        // Each booster sits on a small panel of its own.
        widgets::addImage(item, "popup_panel", SLOT_SIZE, layer, order);
        // The icon and count children are named by the popup's own constants; keep using those, so
        // that both sides agree on the names.
        GameObject& icon = widgets::addChild(item, std::string(PopupBoxReward::ICON), {});
        widgets::addImage(icon, look.icon, ICON_SIZE, layer, order + 1);
        icon.addComponent<ChaseComponent>();
        GameObject& count =
            widgets::addChild(item, std::string(PopupBoxReward::TEXT), COUNT_POSITION);
        // Starts at "0", one order above the slot's panel; addText returns the label, whose colour
        // is set in the same statement.
        widgets::addText(count, "0", COUNT_FONT_SIZE, {SLOT_SIZE.x, 70}, layer, order + 1).color =
            widgets::PANEL_TEXT_COLOR;
        // The member pointer picks the field, so for "Swap" this sets popup.swapObject.
        popup.*look.field = &item;
    }
}

}  // namespace

// The returned function captures nothing, so it can build any number of separate popups, each with
// its own component.
Template makeChestRewardTemplate() {
    return [](GameObject& root) {
        PopupBoxReward& popup = root.addComponent<PopupBoxReward>();
        const widgets::PopupFrame frame = widgets::addPopupFrame(root, "CHEST", PANEL);
        GameObject& panel = *frame.panel;
        widgets::addImage(widgets::addChild(panel, "Chest", CHEST_POSITION), "chest_open",
                          CHEST_SIZE, widgets::POPUP_SORTING_LAYER, widgets::PANEL_CONTENT_ORDER);
        addItems(panel, popup);
        widgets::addButton(panel,
                           {"Claim",
                            {-BUTTON_X, BUTTON_ROW_Y, 0},
                            "button_panel",
                            BUTTON_SIZE,
                            "CLAIM",
                            widgets::POPUP_SORTING_LAYER,
                            widgets::PANEL_CONTENT_ORDER},
                           callOn(popup, &PopupBoxReward::clickClaim));
        // This button is kept by reference because its label is recoloured below, which relies on
        // addButton making a child named "Label" with a TextLabel.
        GameObject& doubled = widgets::addButton(panel,
                                                 {"Double",
                                                  {BUTTON_X, BUTTON_ROW_Y, 0},
                                                  "button_video",
                                                  BUTTON_SIZE,
                                                  "x2",
                                                  widgets::POPUP_SORTING_LAYER,
                                                  widgets::PANEL_CONTENT_ORDER},
                                                 callOn(popup, &PopupBoxReward::claimX2));
        // Dark, as on every video button: white does not read on its orange.
        doubled.findChild("Label")->getComponent<TextLabel>()->color = offers::DARK_LABEL;
    };
}

}  // namespace tess
