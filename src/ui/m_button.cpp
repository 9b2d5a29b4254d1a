/*
 * Prepares the button in start, then plays its sound from a Button listener and scales it from the
 * pointer events.
 */
#include "ui/m_button.h"

#include "anim/scale_component.h"
#include "audio/audio_manager.h"
#include "audio/sound_names.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace tess {

void MButton::start() {
    if (scaleWhenTouch) scaler_ = &gameObject().addComponent<ScaleComponent>();
    // Read once, so quick repeated presses scale from the resting size and do not add up.
    currentScale = gameObject().localScale();
    doSmthAfter(CLICK_SOUND_DELAY, [this] {
        Button* button = gameObject().getComponent<Button>();
        if (!button) return;
        const ComponentRef<MButton> self(this);
        // The listener holds a reference it can check, because the Button may still call it after
        // this component is gone.
        button->addClickListener([self] {
            if (const MButton* live = self.get()) live->playClick();
        });
    });
}

void MButton::playClick() const {
    AudioManager* audio = scene().instance<AudioManager>();
    if (audio) audio->playAudio(negativeSound ? sound::EXIT_POPUP : sound::BUTTON);
}

void MButton::onPointerDown() {
    // Empty unless scaleWhenTouch was set before start.
    if (ScaleComponent* scaler = scaler_.get()) {
        scaler->scaleTo(currentScale * PRESSED_SCALE, SCALE_DURATION);
    }
}

void MButton::onPointerUp() {
    if (ScaleComponent* scaler = scaler_.get()) scaler->scaleTo(currentScale, SCALE_DURATION);
}

}  // namespace tess
