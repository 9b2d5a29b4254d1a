// 3D rotations as unit quaternions, converted to and from Euler angles in
// degrees. Euler angles (x, y, z) turn about z first, then x, then y, so x is
// the pitch in [-90, 90] and a rotation about one axis keeps one angle.
#pragma once

#include "engine/vec.h"

namespace tess {

struct Rotation3d {
    float w = 1, x = 0, y = 0, z = 0;

    static Rotation3d fromEuler(Vec3 degrees);
    // Each angle in [0, 360).
    Vec3 toEuler() const;
    // a * b: b applied first, about the axes a has turned to.
    friend Rotation3d operator*(const Rotation3d& a, const Rotation3d& b);
};

}  // namespace tess
