/*
 * Lets the inherited queue tween world Euler angles; start values are read within [0, 360).
 */
#include "anim/rotate_component.h"

#include "anim/world_rotation.h"

namespace tess {

Vec3 RotateComponent::currentValue() const {
    return worldEulerAngles(gameObject());
}

void RotateComponent::applyValue(Vec3 value) {
    setWorldEulerAngles(gameObject(), value);
}

}  // namespace tess
