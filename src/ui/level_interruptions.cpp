/*
 * Turns key and application events into button presses or a pause popup. Back looks for a live
 * popup first and consults levelInPlay when it finds none, while leaving the app goes straight to
 * levelInPlay.
 */
#include "ui/level_interruptions.h"

#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/keys.h"
#include "engine/scene.h"
#include "game/board/board.h"
#include "ui/popup_manager.h"

namespace tess {
namespace {

// Searches depth first and returns the first match. A "Close" object without a usable button does
// not end the search: its children and later siblings are still tried.
Button* shownCloseButton(const GameObject& object) {
    if (!object.activeInHierarchy()) return nullptr;
    if (object.name() == "Close") {
        Button* button = object.getComponent<Button>();
        if (button && button->isActiveAndEnabled() && button->interactable) return button;
    }
    for (const auto& child : object.children()) {
        if (Button* found = shownCloseButton(*child)) return found;
    }
    return nullptr;
}

const Popup* topPopup(const PopupManager& manager) {
    const auto& open = manager.listPopup();
    // Walks from the back of the list, passing over entries whose popup is gone.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (const Popup* live = it->get()) return live;
    }
    return nullptr;
}

}  // namespace

bool LevelInterruptions::levelInPlay() const {
    const PopupManager* manager = popups.get();
    const Board* playing = board.get();
    return manager && playing && !manager->hasPopupHovering() &&
           playing->outcome == LevelOutcome::Playing && pauseButton &&
           pauseButton->activeInHierarchy();
}

void LevelInterruptions::onKeyDown(int key) {
    if (key != key::BACK) return;
    if (const Popup* top = popups ? topPopup(*popups.get()) : nullptr) {
        if (Button* close = shownCloseButton(top->gameObject())) scene().press(close->gameObject());
        // A popup without a usable close button still uses up the key, so the pause button beneath
        // it is not pressed.
        return;
    }
    if (levelInPlay()) scene().press(*pauseButton.get());
}

void LevelInterruptions::onApplicationFocus(bool focused) {
    if (!focused) pauseLevel();
}

void LevelInterruptions::onApplicationPause(bool paused) {
    if (paused) pauseLevel();
}

void LevelInterruptions::pauseLevel() const {
    if (!levelInPlay()) return;
    popups->showPause();
}

}  // namespace tess
