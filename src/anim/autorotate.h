// Spins its object at a constant angular speed about the object's own axes.
// Placed and configured on scene objects; no code drives it.
#pragma once

#include "engine/component.h"
#include "engine/vec.h"

namespace tess {

class Autorotate : public MBehaviour {
  public:
    // Degrees per second about x, y and z.
    Vec3 rotationSpeed{};
    // Turn the local rotation instead of the world rotation.
    bool localSpace = false;

    void update(float dt) override;
};

}  // namespace tess
