/*
 * Builds a quaternion from Euler degrees as a product of three single-axis turns, and reads the
 * angles back from entries of the matching rotation matrix.
 */
#include "anim/rotation3d.h"

#include <algorithm>
#include <cmath>

#include "anim/world_rotation.h"

namespace tess {
namespace {

constexpr float RAD_TO_DEG = 180.0f / 3.14159265358979323846f;
// Beyond this |sin(pitch)| the pitch is +-90 and z folds into y.
constexpr float GIMBAL_LIMIT = 0.99999f;

Rotation3d aboutAxis(float degrees, int axis) {
    // Quaternions hold half the angle: 90 degrees about x gives w = x = 0.707.
    const float half = degrees * DEG_TO_RAD / 2;
    Rotation3d q{std::cos(half), 0, 0, 0};
    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = std::sin(half);
    return q;
}

}  // namespace

Rotation3d operator*(const Rotation3d& a, const Rotation3d& b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

Rotation3d Rotation3d::fromEuler(Vec3 degrees) {
    return aboutAxis(degrees.y, 1) * aboutAxis(degrees.x, 0) * aboutAxis(degrees.z, 2);
}

Vec3 Rotation3d::toEuler() const {
    // The entries of the rotation matrix that the angles are read from.
    const float m00 = 1 - 2 * (y * y + z * z);
    const float m02 = 2 * (x * z + w * y);
    const float m10 = 2 * (x * y + w * z);
    const float m11 = 1 - 2 * (x * x + z * z);
    const float m12 = 2 * (y * z - w * x);
    const float m20 = 2 * (x * z - w * y);
    const float m22 = 1 - 2 * (x * x + y * y);
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sinPitch = std::clamp(-m12, -1.0f, 1.0f);
    Vec3 e{std::asin(sinPitch), 0, 0};
    if (std::abs(sinPitch) < GIMBAL_LIMIT) {
        e.y = std::atan2(m02, m22);
        e.z = std::atan2(m10, m11);
    } else {
        // At this pitch y and z turn about the same line and the entries used above are close to
        // zero, so z stays 0 and y takes both: (90, 30, 10) comes back as (90, 20, 0).
        e.y = std::atan2(-m20, m00);
    }
    // A pitch of -30 comes out as 330.
    return {normalizeDegrees(e.x * RAD_TO_DEG), normalizeDegrees(e.y * RAD_TO_DEG),
            normalizeDegrees(e.z * RAD_TO_DEG)};
}

}  // namespace tess
