// An orthographic camera looking down the z axis from its object's position.
// orthographicSize is half the visible height in world units.
#pragma once

#include "engine/component.h"
#include "engine/vec.h"

namespace tess {

class Camera : public Component {
  public:
    float orthographicSize = 5.0f;

    // Screen coordinates are pixels from the top-left corner of a viewport.
    Vec2 worldToScreen(Vec3 world, Vec2 viewport) const;
    Vec3 screenToWorld(Vec2 screen, Vec2 viewport) const;
    // Half the visible width for a viewport's aspect ratio.
    float halfWidth(Vec2 viewport) const;

    void describeLook(LookHasher& look) const override;
};

}  // namespace tess
