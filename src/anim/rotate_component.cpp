#include "anim/rotate_component.h"

#include "anim/world_rotation.h"

namespace tess {

RotateComponent& RotateComponent::rotateTo(Vec3 value, float duration, int32_t easeType) {
    replaceQueue(makeToStep(value, duration, easeType));
    return *this;
}

RotateComponent& RotateComponent::rotateBy(Vec3 value, float duration, int32_t easeType) {
    replaceQueue(makeByStep(value, duration, easeType));
    return *this;
}

RotateComponent& RotateComponent::thenRotateTo(Vec3 value, float duration, int32_t easeType) {
    appendStep(makeToStep(value, duration, easeType));
    return *this;
}

RotateComponent& RotateComponent::thenRotateBy(Vec3 value, float duration, int32_t easeType) {
    appendStep(makeByStep(value, duration, easeType));
    return *this;
}

Vec3 RotateComponent::currentValue() const {
    return worldEulerAngles(gameObject());
}

void RotateComponent::applyValue(Vec3 value) {
    setWorldEulerAngles(gameObject(), value);
}

}  // namespace tess
