// Gives a button its click sound and, when asked, its press animation. The
// input back end calls onPointerDown / onPointerUp while a finger or the mouse
// holds the button; the click itself comes through the Button next to it.
#pragma once

#include "engine/object_ref.h"
#include "engine/press_feedback.h"
#include "engine/vec.h"

namespace tess {

class ScaleComponent;

class MButton : public PressFeedback {
  public:
    static constexpr float PRESSED_SCALE = 1.15f;
    static constexpr float SCALE_DURATION = 0.2f;
    // The click sound is armed this long after start, so a button that
    // appears under a finger does not click at once.
    static constexpr float CLICK_SOUND_DELAY = 0.1f;

    // Set in the scene: a closing or cancelling button clicks with "exit_popup".
    bool negativeSound = false;
    // Set in the scene: the button swells while pressed.
    bool scaleWhenTouch = false;
    // The resting scale, taken when the button starts.
    Vec3 currentScale{1, 1, 1};

    void start() override;
    void onPointerDown() override;
    void onPointerUp() override;

  private:
    void playClick() const;

    ComponentRef<ScaleComponent> scaler_;
};

}  // namespace tess
