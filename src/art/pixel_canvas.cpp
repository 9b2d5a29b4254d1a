/*
 * Paints shapes into a byte picture: the canvas templates turn a shape's signed distance into a
 * coverage for each pixel, and blend lays the shade over what is already there. Later shapes
 * therefore cover earlier ones, while place overwrites instead of mixing. The distance functions
 * keep no state, so their results can be combined before painting.
 */
#include "art/pixel_canvas.h"

#include <cmath>
#include <numbers>

namespace tess::art {

// Source-over for straight alpha: both colours are weighted by their alphas, then divided by the
// combined alpha. White at half coverage on an empty pixel gives outA 0.5, so the colour stays 255
// and alpha becomes 128. x and y must lie inside the canvas; paintAround ensures it by clamping
// its range.
void PixelCanvas::blend(int x, int y, Color c, float coverage) {
    uint8_t* px = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    const float srcA = std::clamp(c.a * coverage, 0.0f, 1.0f);
    const float dstA = px[3] / 255.0f;
    const float outA = srcA + dstA * (1 - srcA);
    if (outA <= 0) return;
    const float src[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        const float dst = px[i] / 255.0f;
        const float out = (src[i] * srcA + dst * dstA * (1 - srcA)) / outA;
        px[i] = static_cast<uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255));
    }
    px[3] = static_cast<uint8_t>(std::lround(outA * 255));
}

void PixelCanvas::place(const PixelCanvas& picture, int x, int y) {
    for (int row = 0; row < picture.height_; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < picture.width_; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            const size_t from = (static_cast<size_t>(row) * picture.width_ + col) * 4;
            const size_t to = (static_cast<size_t>(ty) * width_ + tx) * 4;
            std::copy_n(&picture.pixels_[from], 4, &pixels_[to]);
        }
    }
}

namespace shape {

float circle(Vec2 p, Vec2 centre, float radius) {
    return std::hypot(p.x - centre.x, p.y - centre.y) - radius;
}

float roundedBox(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius) {
    // Measured from an inner box shrunk by the corner radius. With half size 10 by 10 and radius
    // 2, a point 10 right of the centre gives qx 2 and qy -8, so 2 + 0 - 2 = 0: exactly on the
    // edge.
    const float qx = std::abs(p.x - centre.x) - halfSize.x + cornerRadius;
    const float qy = std::abs(p.y - centre.y) - halfSize.y + cornerRadius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - cornerRadius;
}

float segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    const float bx = b.x - a.x, by = b.y - a.y;
    const float px = p.x - a.x, py = p.y - a.y;
    const float lengthSquared = bx * bx + by * by;
    // A segment of length zero takes t = 0 and becomes a disc around a.
    const float t =
        lengthSquared > 0 ? std::clamp((px * bx + py * by) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - bx * t, py - by * t) - halfWidth;
}

float ring(Vec2 p, Vec2 centre, float radius, float halfWidth) {
    return std::abs(circle(p, centre, radius)) - halfWidth;
}

float star(Vec2 p, Vec2 centre, float outerRadius, float innerRadius, int points) {
    // Distance to the star's outline polygon, signed by which side of it p is on.
    const float step = std::numbers::pi_v<float> / static_cast<float>(points);
    float best = 1e9f;
    bool inside = false;
    const int corners = 2 * points;
    auto vertex = [&](int i) {
        const float r = (i % 2 == 0) ? outerRadius : innerRadius;
        const float a = -std::numbers::pi_v<float> / 2 + step * static_cast<float>(i);
        return Vec2{centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
    };
    for (int i = 0, j = corners - 1; i < corners; j = i++) {
        const Vec2 a = vertex(i), b = vertex(j);
        best = std::min(best, segment(p, a, b, 0.0f));
        // Even-odd test along a ray towards greater x. The first condition passes only edges whose
        // ends lie on different sides of p.y, so the division by b.y - a.y never meets zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside ? -best : best;
}

}  // namespace shape

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color withAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

float verticalShare(Vec2 p, float from, float to) {
    return to != from ? std::clamp((p.y - from) / (to - from), 0.0f, 1.0f) : 0.0f;
}

}  // namespace tess::art
