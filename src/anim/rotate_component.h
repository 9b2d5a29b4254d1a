// Tweens the world rotation of its object as Euler angles (degrees), per axis
// and without taking the shorter way round: 350 to 10 runs down through 180.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "anim/easing.h"
#include "anim/queued_tween.h"

namespace tess {

class RotateComponent : public ChainedTween<RotateComponent> {
  public:
    RotateComponent() : ChainedTween(AnimInfo::TYPE_ROTATE) {}

    RotateComponent& rotateTo(Vec3 value, float duration,
                              int32_t easeType = OwnAnimationFormular::EASE_NONE) {
        return startTo(value, duration, easeType);
    }
    RotateComponent& rotateBy(Vec3 value, float duration,
                              int32_t easeType = OwnAnimationFormular::EASE_NONE) {
        return startBy(value, duration, easeType);
    }
    RotateComponent& thenRotateTo(Vec3 value, float duration,
                                  int32_t easeType = OwnAnimationFormular::EASE_NONE) {
        return queueTo(value, duration, easeType);
    }
    // Relative to wherever the previous step actually ended.
    RotateComponent& thenRotateBy(Vec3 value, float duration,
                                  int32_t easeType = OwnAnimationFormular::EASE_NONE) {
        return queueBy(value, duration, easeType);
    }
    void setEndAction(std::function<void()> eA) { setEnd(std::move(eA)); }

    const std::vector<AnimInfo>& listRotateInfo() const { return queue(); }

  protected:
    Vec3 currentValue() const override;
    void applyValue(Vec3 value) override;
};

}  // namespace tess
