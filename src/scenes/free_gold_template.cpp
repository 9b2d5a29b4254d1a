/*
 * Builds two popups around the same PopupFreeGold component through one helper that lays out the
 * frame, coin, amount and buttons. The free gold offer passes a fixed amount and adds the objects
 * the coins fly from. The double gold popup passes an empty amount and has no such objects.
 */
#include "scenes/free_gold_template.h"

#include <string>

#include "scenes/ui_widgets.h"
#include "ui/popup_free_gold.h"

namespace tess {
namespace {

using widgets::addChild;
using widgets::callOn;

constexpr Vec2 PANEL{820, 760};
constexpr int32_t LAYER = widgets::POPUP_SORTING_LAYER;
constexpr int32_t ORDER = widgets::PANEL_CONTENT_ORDER;
constexpr Vec2 COIN_SIZE{150, 150};
constexpr float AMOUNT_FONT_SIZE = 96;

// The frame, a coin beside the amount, and the video and close buttons.
GameObject& buildOffer(GameObject& root, PopupFreeGold& popup, std::string title,
                       std::string amount, std::string videoLabel) {
    GameObject& panel = *widgets::addPopupFrame(root, std::move(title), PANEL).panel;
    GameObject& coin = addChild(panel, "Coin", {-110, 90, 0});
    widgets::addImage(coin, "gold_coin", COIN_SIZE, LAYER, ORDER);
    // The popup keeps this label, so the amount can be changed after the popup is built.
    popup.goldText = &widgets::addText(addChild(panel, "Amount", {80, 90, 0}), std::move(amount),
                                       AMOUNT_FONT_SIZE, {300, 140}, LAYER, ORDER);
    popup.goldText->color = widgets::PANEL_TEXT_COLOR;
    widgets::addPanelButton(panel, "Video", {0, -170, 0}, std::move(videoLabel),
                            callOn(popup, &PopupFreeGold::clickVideo));
    widgets::addCloseButton(panel, PANEL, callOn(popup, &PopupFreeGold::clickClose));
    return panel;
}

}  // namespace

Template makeFreeGoldTemplate() {
    return [](GameObject& root) {
        PopupFreeGold& popup = root.addComponent<PopupFreeGold>();
        buildOffer(root, popup, "FREE GOLD", std::to_string(PopupFreeGold::FREE_GOLD),
                   "WATCH VIDEO");
        // The coins pour from the pile.
        GameObject& cover = addChild(root, std::string(PopupFreeGold::COVER), {-110, 90, 0});
        // The cover repeats the coin picture's offset of (-110, 90), and this child sits at the
        // cover's origin. Moving the coin in buildOffer means moving the cover as well. Both names
        // come from PopupFreeGold's constants.
        addChild(cover, std::string(PopupFreeGold::GOLD_FROM), {});
    };
}

Template makeX2GoldTemplate() {
    return [](GameObject& root) {
        PopupFreeGold& popup = root.addComponent<PopupFreeGold>();
        // The amount is not known when the template is made, so the label starts empty and
        // goldText is the way to fill it.
        buildOffer(root, popup, "DOUBLE GOLD", "", "WATCH VIDEO");
    };
}

}  // namespace tess
