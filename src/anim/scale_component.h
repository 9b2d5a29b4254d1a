// Tweens the local scale of its object.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "anim/easing.h"
#include "anim/queued_tween.h"

namespace tess {

// The plain calls replace the queue and drop a running step, while the then-calls add behind it.
// By-calls add their offset and do not multiply: scaleBy with 1 on an axis at scale 2 ends at 3.
class ScaleComponent : public ChainedTween<ScaleComponent> {
  public:
    ScaleComponent() : ChainedTween(AnimInfo::TYPE_SCALE) {}

    // The start is the scale at the moment of the call, so an interrupted tween goes on from its
    // present size.
    ScaleComponent& scaleTo(Vec3 value, float duration,
                            int32_t easeType = OwnAnimationFormular::EASE_NONE) {
        return startTo(value, duration, easeType);
    }
    ScaleComponent& scaleBy(Vec3 value, float duration,
                            int32_t easeType = OwnAnimationFormular::EASE_NONE) {
        return startBy(value, duration, easeType);
    }
    ScaleComponent& thenScaleTo(Vec3 value, float duration,
                                int32_t easeType = OwnAnimationFormular::EASE_NONE) {
        return queueTo(value, duration, easeType);
    }
    // Relative to wherever the previous step actually ended.
    ScaleComponent& thenScaleBy(Vec3 value, float duration,
                                int32_t easeType = OwnAnimationFormular::EASE_NONE) {
        return queueBy(value, duration, easeType);
    }
    // Returns nothing, so it has to end a chain. The action outlives later scaleTo calls; stopAll
    // forgets it.
    void setEndAction(std::function<void()> eA) { setEnd(std::move(eA)); }

    const std::vector<AnimInfo>& listInfo() const { return queue(); }

  protected:
    Vec3 currentValue() const override;
    void applyValue(Vec3 value) override;
};

}  // namespace tess
