/*
 * Passes each button's action on to the manager that owns it, looked up in the scene at the moment
 * of the click, so the popup keeps no copy of a setting. The toggles change their setting in
 * AudioManager and then redraw through updateButtonState, which reads the settings back. Actions
 * that leave the popup hide it first and only then switch the screen or restart the board.
 */
#include "ui/popup_pause.h"

#include "audio/audio_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/board/board.h"
#include "services/native_manager.h"
#include "ui/ui_manager.h"

namespace tess {
namespace {

// The mark runs opposite to the setting: a setting that is on gets the full colour and no mark. An
// unset image is skipped.
void tint(const ComponentRef<Image>& image, bool on) {
    Image* live = image.get();
    if (!live) return;
    live->color = on ? PopupPause::SETTING_ON : PopupPause::SETTING_OFF;
    live->gameObject().setChildActive(PopupPause::OFF_MARK, !on);
}

}  // namespace

void PopupPause::start() {
    updateButtonState();
}

// Redraws all three toggles whichever one changed; with no AudioManager they keep the look they
// have.
void PopupPause::updateButtonState() {
    const AudioManager* audio = scene().instance<AudioManager>();
    if (!audio) return;
    tint(buttonMusic, audio->isMusicEnable());
    tint(buttonEffect, audio->isEffectEnable());
    tint(buttonVibrate, audio->isVibrateEnable());
}

void PopupPause::clickContinue() {
    hide();
}

void PopupPause::clickClose() {
    hide();
}

void PopupPause::clickHome() {
    hide();
    if (UIManager* ui = scene().instance<UIManager>()) ui->showHome();
}

void PopupPause::clickReset() {
    hide();
    if (Board* board = scene().instance<Board>()) board->resetGame();
}

void PopupPause::clickMusic() {
    if (AudioManager* audio = scene().instance<AudioManager>()) audio->changeMusicState();
    updateButtonState();
}

void PopupPause::clickSound() {
    if (AudioManager* audio = scene().instance<AudioManager>()) audio->changeEffectState();
    updateButtonState();
}

void PopupPause::clickVibrate() {
    if (AudioManager* audio = scene().instance<AudioManager>()) audio->changeVibrateState();
    updateButtonState();
}

void PopupPause::clickTutorial() {
    hide();
    if (UIManager* ui = scene().instance<UIManager>()) ui->showTutorial();
}

void PopupPause::clickPrivacyChoices() {
    if (NativeManager* native = scene().instance<NativeManager>()) native->showPrivacyChoices();
}

void PopupPause::debugNext() {
    if (Board* board = scene().instance<Board>()) board->nextLevel();
}

void PopupPause::debugBack() {
    if (Board* board = scene().instance<Board>()) board->prevLevel();
}

// Flips the background's own active flag, so a second call brings it back.
void PopupPause::debugBackground() {
    const UIManager* ui = scene().instance<UIManager>();
    if (GameObject* background = ui ? ui->getBackground() : nullptr) {
        background->setActive(!background->activeSelf());
    }
}

}  // namespace tess
