#include "engine/drawables.h"

#include <cmath>

#include "engine/game_object.h"

namespace tess {

bool BoxCollider::contains(Vec2 worldPoint) const {
    const Vec3 local = gameObject().worldToLocal({worldPoint.x, worldPoint.y, 0});
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}

}  // namespace tess
