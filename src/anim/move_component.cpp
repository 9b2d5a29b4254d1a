/*
 * Builds position steps for the inherited queue and gives it the reads and writes it needs, in
 * local or world space. A step does not record which space its values are in, so isLocalPosition
 * should stay the same while steps are queued. A step's optional curve acts after the plain
 * position is written.
 */
#include "anim/move_component.h"

#include <cstdio>

#include "engine/game_object.h"
#include "engine/log.h"

namespace tess {

MoveComponent& MoveComponent::moveTo(Vec3 pos, float duration, int32_t easeType) {
    replaceQueue(makeToStep(pos, duration, easeType));
    return *this;
}

MoveComponent& MoveComponent::moveTo(Vec3 pos, float duration, AnimationCurve curve) {
    AnimInfo step = makeToStep(pos, duration, OwnAnimationFormular::EASE_NONE);
    step.curve = std::move(curve);
    replaceQueue(std::move(step));
    return *this;
}

MoveComponent& MoveComponent::thenMoveTo(Vec3 pos, float duration, int32_t easeType) {
    appendStep(makeToStep(pos, duration, easeType));
    return *this;
}

MoveComponent& MoveComponent::setEndAction(std::function<void()> eA) {
    setEnd(std::move(eA));
    return *this;
}

MoveComponent& MoveComponent::setChangeAction(std::function<void()> cA) {
    onChangeAction_ = SharedAction(std::move(cA));
    return *this;
}

Vec3 MoveComponent::currentValue() const {
    return isLocalPosition ? gameObject().localPosition() : gameObject().worldPosition();
}

void MoveComponent::applyValue(Vec3 value) {
    if (isLocalPosition) {
        gameObject().setLocalPosition(value);
    } else {
        gameObject().setWorldPosition(value);
    }
}

// applyValue has just written the uncurved position, so the factor never builds up over frames:
// world y 4 with c = 1.5 gives 6. The factor acts on world y even for local steps. If curve(1) is
// not 1, the object rests off endValue, and a following step starts from there.
void MoveComponent::afterApply(const AnimInfo& step, float p) {
    if (!step.curve) return;
    const float c = step.curve(p);
    char line[64];
    std::snprintf(line, sizeof line, "curve %g %g", static_cast<double>(p), static_cast<double>(c));
    logLine(line);
    const Vec3 world = gameObject().worldPosition();
    gameObject().setWorldPosition({world.x, world.y * c, world.z});
}

}  // namespace tess
