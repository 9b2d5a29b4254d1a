/*
 * Gives the inherited queue the object's local scale to read and write.
 */
#include "anim/scale_component.h"

#include "engine/game_object.h"

namespace tess {

Vec3 ScaleComponent::currentValue() const {
    return gameObject().localScale();
}

void ScaleComponent::applyValue(Vec3 value) {
    gameObject().setLocalScale(value);
}

}  // namespace tess
