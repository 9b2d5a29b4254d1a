/*
 * Converts between world units and viewport pixels around the object's world position, with one
 * scale for both axes taken from the viewport's height. The two conversions undo each other in x
 * and y; depth is dropped.
 */
#include "engine/camera.h"

#include "engine/game_object.h"
#include "engine/look_hash.h"

namespace tess {

void Camera::describeLook(LookHasher& look) const {
    look.add(orthographicSize);
}

float Camera::halfWidth(Vec2 viewport) const {
    return viewport.y > 0 ? orthographicSize * viewport.x / viewport.y : 0.0f;
}

Vec2 Camera::worldToScreen(Vec3 world, Vec2 viewport) const {
    const Vec3 eye = gameObject().worldPosition();
    // Size 5 and height 800 give 80 pixels per unit; a point one unit above the eye lands at y
    // 320, since screen y grows downward.
    const float pixelsPerUnit = viewport.y / (2.0f * orthographicSize);
    return {viewport.x * 0.5f + (world.x - eye.x) * pixelsPerUnit,
            viewport.y * 0.5f - (world.y - eye.y) * pixelsPerUnit};
}

Vec3 Camera::screenToWorld(Vec2 screen, Vec2 viewport) const {
    const Vec3 eye = gameObject().worldPosition();
    const float unitsPerPixel = (2.0f * orthographicSize) / viewport.y;
    return {eye.x + (screen.x - viewport.x * 0.5f) * unitsPerPixel,
            eye.y - (screen.y - viewport.y * 0.5f) * unitsPerPixel, 0.0f};
}

}  // namespace tess
