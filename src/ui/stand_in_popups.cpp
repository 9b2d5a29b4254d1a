#include "ui/stand_in_popups.h"

#include <algorithm>
#include <optional>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/board/board.h"
#include "state/pref_keys.h"
#include "ui/play_ui.h"
#include "ui/ui_manager.h"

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

// Back to the play screen with its bars, as every way into a level does.
void returnToPlay(const Scene& scene) {
    if (UIManager* ui = scene.instance<UIManager>()) ui->showPlay();
    if (PlayUI* playUi = scene.instance<PlayUI>()) playUi->show();
}

void returnHome(const Scene& scene) {
    if (UIManager* ui = scene.instance<UIManager>()) ui->showHome();
}

}  // namespace

void StandInMapPopup::show() {
    const int32_t unlocked =
        scene().prefs().readInt(keys::LEVEL_UNLOCKED, keys::LEVEL_UNLOCKED_DEFAULT);
    describe("Unlocked up to level " + std::to_string(std::max(unlocked, 1)));
}

void StandInChestPopup::show(int32_t change, int32_t swap, int32_t defuse, int32_t search,
                             std::function<void()> hideAction) {
    hideAction_ = std::move(hideAction);
    describe("Change " + std::to_string(change) + "  Swap " + std::to_string(swap) + "  Defuse " +
             std::to_string(defuse) + "  Search " + std::to_string(search));
}

void StandInChestPopup::clickClose() {
    hide();
    if (hideAction_) hideAction_();
}

void StandInFreeGoldPopup::showX2Gold(int32_t gold, std::function<void()> /*confirmAction*/) {
    // No video to watch here, so the offer can only be declined.
    describe(std::to_string(gold) + " gold");
}

void StandInDailyPopup::show(int32_t day) {
    describe("Day " + std::to_string(day));
}

void StandInBuyItemPopup::show(int32_t type) {
    describe(boosterName(type));
}

void StandInLevelResultPopup::showData(const BoardJson& level, int32_t star, int32_t /*starCount*/,
                                       int32_t /*comboCount*/, int32_t /*playingTime*/) {
    levelIndex_ = level.index;
    describe("Level " + std::to_string(level.index) + " complete: " + std::to_string(star) +
             (star == 1 ? " star" : " stars"));
}

void StandInLevelResultPopup::showFailed(int32_t levelIndex) {
    levelIndex_ = levelIndex;
    describe("Level " + std::to_string(levelIndex) + " failed");
    if (GameObject* next = nextButton.get()) next->setActive(false);
}

void StandInLevelResultPopup::clickReplay() {
    hide();
    returnToPlay(scene());
    if (Board* board = scene().instance<Board>()) board->resetGame();
}

void StandInLevelResultPopup::clickNext() {
    hide();
    Board* board = scene().instance<Board>();
    const std::optional<BoardJson> next = board ? board->loadLevel(levelIndex_ + 1) : std::nullopt;
    if (!next) {
        returnHome(scene());
        return;
    }
    returnToPlay(scene());
    board->playLevel(*next);
}

void StandInLevelResultPopup::clickHome() {
    hide();
    returnHome(scene());
}

}  // namespace tess
