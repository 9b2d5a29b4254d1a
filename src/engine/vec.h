// Small vector types of the 2D engine layer. z is kept for depth ordering only.
#pragma once

#include <cmath>

namespace tess {

struct Vec2 {
    float x = 0;
    float y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(const Vec3&, const Vec3&) = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline constexpr float DEG_TO_RAD = 3.14159265358979323846f / 180.0f;

// Rotates (x, y) by degrees counter-clockwise; z is untouched.
inline Vec3 rotateZ(Vec3 v, float degrees) {
    const float r = degrees * DEG_TO_RAD;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace tess
