/*
 * Turns the data a popup is opened with into one line of text, the day number or the booster's
 * name, and hands it to describe, which does nothing when the popup has no detail label.
 */
#include "ui/stand_in_popups.h"

namespace tess {
namespace {

const char* boosterName(int32_t type) {
    switch (type) {
        case BuyItemPopup::ITEM_CHANGE:
            return "Change theme";
        case BuyItemPopup::ITEM_SWAP:
            return "Swap";
        case BuyItemPopup::ITEM_SEARCH:
            return "Search";
        case BuyItemPopup::ITEM_DEFUSE:
            return "Defuse";
        default:
            return "Unknown booster";
    }
}

}  // namespace

void StandInDailyPopup::show(int32_t day) {
    describe("Day " + std::to_string(day));
}

void StandInBuyItemPopup::show(int32_t type) {
    describe(boosterName(type));
}

}  // namespace tess
