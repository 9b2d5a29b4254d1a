/*
 * Builds the booster purchase popup under the root it is given. The PopupBuyItem component is
 * added first, because the buttons bind to its methods and the pieces made later are stored in its
 * fields. Those fields point at objects in the same tree.
 */
#include "scenes/buy_item_template.h"

#include "anim/chase_component.h"
#include "scenes/offer_widgets.h"
#include "ui/popup_buy_item.h"

namespace tess {
namespace {

using offers::LAYER;
using offers::ORDER;
using widgets::addChild;
using widgets::callOn;

constexpr Vec2 PANEL{860, 1000};
constexpr Vec3 SLOT_POSITION{0, 150, 0};
// The icon is 210 wide on a slot of 280, which leaves 35 on each side.
constexpr Vec2 SLOT_SIZE{280, 280};
constexpr Vec2 ICON_SIZE{210, 210};
constexpr float BUTTON_ROW_Y = -330;
// Used with both signs, which puts the button centres 380 apart.
constexpr float BUTTON_X = 190;  // the two buttons within the panel's rim

}  // namespace

Template makeBuyItemTemplate() {
    return [](GameObject& root) {
        PopupBuyItem& popup = root.addComponent<PopupBuyItem>();
        popup.spriteChange = "booster_change";
        popup.spriteSwap = "booster_swap";
        popup.spriteSearch = "booster_search";
        popup.spriteDefuse = "booster_defuse";
        GameObject& panel = offers::addOfferFrame(root, "BOOSTER", PANEL);

        GameObject& slot = addChild(panel, "Slot", SLOT_POSITION);
        widgets::addImage(slot, "booster_slot", SLOT_SIZE, LAYER, ORDER);
        GameObject& icon = addChild(slot, "Item", {});
        // One order above the slot, so the icon is drawn over it.
        widgets::addImage(icon, "booster_search", ICON_SIZE, LAYER, ORDER + 1);
        icon.addComponent<ChaseComponent>();
        popup.imageItem = &icon;

        popup.nameText =
            &offers::addPanelText(panel, "Name", {0, -40, 0}, "", 60, {PANEL.x - 100, 90});
        offers::addPanelText(panel, "Note", {0, -120, 0}, "One more, for gold or a video", 40,
                             {PANEL.x - 100, 70});

        GameObject& buy = offers::addBuyButton(panel, "Buy", {-BUTTON_X, BUTTON_ROW_Y, 0}, "Buy",
                                               callOn(popup, &PopupBuyItem::clickBuy));
        // Relies on addBuyButton giving the button a child named "Label" that carries a TextLabel;
        // neither lookup is checked.
        popup.buyText = buy.findChild("Label")->getComponent<TextLabel>();
        offers::addVideoButton(panel, "Video", {BUTTON_X, BUTTON_ROW_Y, 0}, "FREE",
                               callOn(popup, &PopupBuyItem::clickAds));
        widgets::addCloseButton(panel, PANEL, callOn(popup, &PopupBuyItem::clickClose));
    };
}

}  // namespace tess
