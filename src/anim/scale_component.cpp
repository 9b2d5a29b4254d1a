#include "anim/scale_component.h"

#include "engine/game_object.h"

namespace tess {

ScaleComponent& ScaleComponent::scaleTo(Vec3 value, float duration, int32_t easeType) {
    replaceQueue(makeToStep(value, duration, easeType));
    return *this;
}

ScaleComponent& ScaleComponent::scaleBy(Vec3 value, float duration, int32_t easeType) {
    replaceQueue(makeByStep(value, duration, easeType));
    return *this;
}

ScaleComponent& ScaleComponent::thenScaleTo(Vec3 value, float duration, int32_t easeType) {
    appendStep(makeToStep(value, duration, easeType));
    return *this;
}

ScaleComponent& ScaleComponent::thenScaleBy(Vec3 value, float duration, int32_t easeType) {
    appendStep(makeByStep(value, duration, easeType));
    return *this;
}

Vec3 ScaleComponent::currentValue() const {
    return gameObject().localScale();
}

void ScaleComponent::applyValue(Vec3 value) {
    gameObject().setLocalScale(value);
}

}  // namespace tess
