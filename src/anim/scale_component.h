// Tweens the local scale of its object.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "anim/easing.h"
#include "anim/queued_tween.h"

namespace tess {

class ScaleComponent : public QueuedTween {
  public:
    ScaleComponent() : QueuedTween(AnimInfo::TYPE_SCALE) {}

    ScaleComponent& scaleTo(Vec3 value, float duration,
                            int32_t easeType = OwnAnimationFormular::EASE_NONE);
    ScaleComponent& scaleBy(Vec3 value, float duration,
                            int32_t easeType = OwnAnimationFormular::EASE_NONE);
    ScaleComponent& thenScaleTo(Vec3 value, float duration,
                                int32_t easeType = OwnAnimationFormular::EASE_NONE);
    // Relative to wherever the previous step actually ended.
    ScaleComponent& thenScaleBy(Vec3 value, float duration,
                                int32_t easeType = OwnAnimationFormular::EASE_NONE);
    void setEndAction(std::function<void()> eA) { setEnd(std::move(eA)); }

    const std::vector<AnimInfo>& listInfo() const { return queue(); }

  protected:
    Vec3 currentValue() const override;
    void applyValue(Vec3 value) override;
};

}  // namespace tess
