// Tweens the position of its object, in world space or relative to the parent.
// Calls chain: moveTo(a, 0.5f).thenMoveTo(b, 0.5f).setEndAction(done).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "anim/easing.h"
#include "anim/queued_tween.h"
#include "anim/shared_action.h"

namespace tess {

class MoveComponent : public QueuedTween {
  public:
    MoveComponent() : QueuedTween(AnimInfo::TYPE_MOVE) {}

    // Work in local instead of world position. Read when a step is made and
    // on every frame.
    bool isLocalPosition = false;

    MoveComponent& moveTo(Vec3 pos, float duration,
                          int32_t easeType = OwnAnimationFormular::EASE_NONE);
    // Linear, with the object's world y multiplied by curve(progress) each frame.
    MoveComponent& moveTo(Vec3 pos, float duration, AnimationCurve curve);
    MoveComponent& thenMoveTo(Vec3 pos, float duration,
                              int32_t easeType = OwnAnimationFormular::EASE_NONE);
    MoveComponent& setEndAction(std::function<void()> eA);
    // Runs after every frame that moved the object; stopAll keeps it.
    MoveComponent& setChangeAction(std::function<void()> cA);
    void setLocalPosition(bool enable) { isLocalPosition = enable; }

    const std::vector<AnimInfo>& listMoveInfo() const { return queue(); }

  protected:
    Vec3 currentValue() const override;
    void applyValue(Vec3 value) override;
    void afterApply(const AnimInfo& step, float p) override;
    void afterFrameApplied() override { onChangeAction_(); }

  private:
    SharedAction onChangeAction_;
};

}  // namespace tess
