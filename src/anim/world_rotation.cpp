/*
 * Reads and writes x and y as local angles, but z through the object's world rotation.
 */
#include "anim/world_rotation.h"

#include <cmath>

namespace tess {

float normalizeDegrees(float degrees) {
    // fmod keeps the sign, so -30 stays -30 here and becomes 330 below.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    return a >= 360.0f ? 0.0f : a;  // a tiny negative angle rounds up to 360
}

Vec3 worldEulerAngles(const GameObject& object) {
    const Vec3 local = object.localEulerAngles();
    return {normalizeDegrees(local.x), normalizeDegrees(local.y),
            normalizeDegrees(object.worldRotationZ())};
}

void setWorldEulerAngles(GameObject& object, Vec3 degrees) {
    // The setter takes three angles at once, so the present local z is passed back; the world z
    // follows.
    object.setLocalEulerAngles({degrees.x, degrees.y, object.localRotationZ()});
    object.setWorldRotationZ(degrees.z);
}

}  // namespace tess
