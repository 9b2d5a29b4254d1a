/*
 * Fits a canvas to its camera by scale and position, doing nothing without a camera.
 */
#include "session/hud_follows_camera.h"

#include "engine/game_object.h"

namespace tess::app {

void HudFollowsCamera::follow() {
    const Camera* eye = camera.get();
    if (!eye) return;
    // With canvasToWorld 0.01, half height 9.6 and camera size 12, the scale is 0.0125.
    const float scale = canvasToWorld * eye->orthographicSize / designHalfHeight;
    const Vec3 centre = eye->gameObject().worldPosition();
    gameObject().setLocalScale({scale, scale, 1});
    gameObject().setLocalPosition({centre.x, centre.y, 0});
}

}  // namespace tess::app
