#include "ui/stand_in_popups.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "state/pref_keys.h"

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

void StandInMapPopup::show() {
    const int32_t unlocked =
        scene().prefs().readInt(keys::LEVEL_UNLOCKED, keys::LEVEL_UNLOCKED_DEFAULT);
    describe("Unlocked up to level " + std::to_string(std::max(unlocked, 1)));
}

void StandInDailyPopup::show(int32_t day) {
    describe("Day " + std::to_string(day));
}

void StandInBuyItemPopup::show(int32_t type) {
    describe(boosterName(type));
}

}  // namespace tess
