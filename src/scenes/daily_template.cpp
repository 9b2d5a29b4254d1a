/*
 * Returns a function that builds the daily reward popup. It gives the component its sprite names,
 * adds one tile per day in day order, then the three claim buttons and an empty object for the
 * flying icons. Tiles are built by a shared helper that gives the chest day a wider tile and a
 * different icon. The component receives the tiles and buttons as fields; texts that depend on the
 * reward start empty.
 */
#include "scenes/daily_template.h"

#include <string>

#include "anim/chase_component.h"
#include "scenes/offer_widgets.h"
#include "ui/popup_daily.h"

namespace tess {
namespace {

using offers::LAYER;
using offers::ORDER;
using widgets::addChild;
using widgets::callOn;

constexpr Vec2 PANEL{960, 1300};
constexpr Vec2 TILE{200, 250};
// Two 200 wide tiles plus the 20 gap between them.
constexpr Vec2 CHEST_TILE{420, 250};
constexpr float TILE_SPACING = 220;
constexpr float TOP_ROW_Y = 250;
constexpr float BOTTOM_ROW_Y = -40;
// Right of days 5 and 6, as wide as two tiles.
constexpr float CHEST_TILE_X = 220;
constexpr Vec2 ICON_SIZE{110, 110};
constexpr Vec2 CHEST_SIZE{200, 167};
constexpr float BUTTON_ROW_Y = -420;
constexpr float BUTTON_X = 200;

// Centre of a day's tile, with days counted from 1. Days 1 to 4 give x = -330, -110, 110 and 330;
// days 5 and 6 reuse the first two columns, since 5 - 6.5 is again -1.5. The chest tile spans 10
// to 430, so its right edge lines up with day 4's. Later days would all get the chest's place.
Vec3 tilePosition(int day) {
    if (day <= 4) return {(static_cast<float>(day) - 2.5f) * TILE_SPACING, TOP_ROW_Y, 0};
    if (day <= 6) return {(static_cast<float>(day) - 6.5f) * TILE_SPACING, BOTTOM_ROW_Y, 0};
    return {CHEST_TILE_X, BOTTOM_ROW_Y, 0};
}

// Builds one tile in three draw orders: background, highlight, then texts and icon, so the
// highlight never covers the content. The children named by PopupDaily constants must keep those
// names to match that class.
GameObject& addDay(GameObject& panel, int day) {
    const bool chest = day == PopupDaily::CHEST_DAY;
    const Vec2 size = chest ? CHEST_TILE : TILE;
    GameObject& item = addChild(panel, "Day" + std::to_string(day), tilePosition(day));
    widgets::addImage(item, "daily_day", size, LAYER, ORDER);
    GameObject& focus = addChild(item, std::string(PopupDaily::FOCUS), {});
    // Reaches 12 units past the tile on each side, which shows as a rim within the 20 gap to the
    // neighbours.
    widgets::addImage(focus, "daily_focus", {size.x + 24, size.y + 24}, LAYER, ORDER + 1);
    // Hidden at first, so a freshly built popup highlights no day.
    focus.setActive(false);
    // Offsets are taken from the tile's edges: at a height of 250 the title sits at 125 - 38 = 87
    // and the count at -125 + 36 = -89.
    widgets::addText(addChild(item, "Title", {0, size.y * 0.5f - 38, 0}),
                     "DAY " + std::to_string(day), 40, {size.x - 30, 50}, LAYER, ORDER + 2)
        .color = widgets::PANEL_TEXT_COLOR;
    GameObject& icon = addChild(item, std::string(PopupDaily::ICON), {0, chest ? -10.0f : 5.0f, 0});
    widgets::addImage(icon, chest ? "chest_closed" : "gold_coin", chest ? CHEST_SIZE : ICON_SIZE,
                      LAYER, ORDER + 2);
    icon.addComponent<ChaseComponent>();
    widgets::addText(addChild(item, std::string(PopupDaily::COUNT), {0, -size.y * 0.5f + 36, 0}),
                     "", 44, {size.x - 30, 56}, LAYER, ORDER + 2)
        .color = widgets::PANEL_TEXT_COLOR;
    return item;
}

}  // namespace

Template makeDailyTemplate() {
    return [](GameObject& root) {
        PopupDaily& popup = root.addComponent<PopupDaily>();
        popup.sprGold = "gold_coin";
        popup.sprChange = "booster_change";
        popup.sprSwap = "booster_swap";
        popup.sprDefuse = "booster_defuse";
        popup.sprSearch = "booster_search";
        GameObject& panel = offers::addOfferFrame(root, "DAILY REWARD", PANEL);
        for (int day = 1; day <= PopupDaily::CHEST_DAY; ++day) {
            // Filled in day order, so day n is at index n - 1.
            popup.listDay.emplace_back(&addDay(panel, day));
        }
        popup.buttonClaim = &offers::addGoButton(panel, "Claim", {-BUTTON_X, BUTTON_ROW_Y, 0},
                                                 "CLAIM", callOn(popup, &PopupDaily::clickClaim));
        popup.buttonClaimX2 =
            &offers::addVideoButton(panel, "ClaimX2", {BUTTON_X, BUTTON_ROW_Y, 0}, "CLAIM x2",
                                    callOn(popup, &PopupDaily::clickClaimX2));
        // Runs the same clickClaim as the plain button. It sits at x = 0, between the places of
        // the other two in the same row, so it is meant to be shown instead of them, not beside
        // them.
        popup.buttonJustClaim =
            &offers::addGoButton(panel, "JustClaim", {0, BUTTON_ROW_Y, 0}, "OPEN CHEST",
                                 callOn(popup, &PopupDaily::clickClaim));
        // Booster icons fly from here, above the panel.
        addChild(root, std::string(PopupDaily::FLYER), {});
    };
}

}  // namespace tess
