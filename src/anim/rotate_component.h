// Tweens the world rotation of its object as Euler angles (degrees), per axis
// and without taking the shorter way round: 350 to 10 runs down through 180.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "anim/easing.h"
#include "anim/queued_tween.h"

namespace tess {

class RotateComponent : public QueuedTween {
  public:
    RotateComponent() : QueuedTween(AnimInfo::TYPE_ROTATE) {}

    RotateComponent& rotateTo(Vec3 value, float duration,
                              int32_t easeType = OwnAnimationFormular::EASE_NONE);
    RotateComponent& rotateBy(Vec3 value, float duration,
                              int32_t easeType = OwnAnimationFormular::EASE_NONE);
    RotateComponent& thenRotateTo(Vec3 value, float duration,
                                  int32_t easeType = OwnAnimationFormular::EASE_NONE);
    // Relative to wherever the previous step actually ended.
    RotateComponent& thenRotateBy(Vec3 value, float duration,
                                  int32_t easeType = OwnAnimationFormular::EASE_NONE);
    void setEndAction(std::function<void()> eA) { setEnd(std::move(eA)); }

    const std::vector<AnimInfo>& listRotateInfo() const { return queue(); }

  protected:
    Vec3 currentValue() const override;
    void applyValue(Vec3 value) override;
};

}  // namespace tess
