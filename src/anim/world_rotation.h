// The world rotation of an object as Euler angles. In this 2D layer only z
// composes down the tree; x and y are the object's own tilt.
#pragma once

#include "engine/game_object.h"
#include "engine/vec.h"

namespace tess {

// Each axis read in [0, 360).
Vec3 worldEulerAngles(const GameObject& object);
void setWorldEulerAngles(GameObject& object, Vec3 degrees);
float normalizeDegrees(float degrees);

}  // namespace tess
