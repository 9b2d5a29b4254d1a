/*
 * Turns a quad and its screen placement into four corner points and texture edges: it first
 * rejects what would not show, then mirrors for negative sizes, and turns the corners last.
 */
#include "platform/web/quad_corners.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace tess::web {

std::optional<QuadCorners> placeQuad(const art::Quad& quad, const art::ScreenPlacement& at,
                                     int textureWidth, int textureHeight) {
    if (!quad.texture || quad.color.a <= 0) return std::nullopt;
    const float w = std::abs(at.size.x), h = std::abs(at.size.y);
    // Sides under half a pixel are dropped; the texture sizes must be positive because they are
    // divisors below.
    if (w < 0.5f || h < 0.5f || textureWidth <= 0 || textureHeight <= 0) return std::nullopt;
    const art::PixelRect source =
        quad.source.value_or(art::PixelRect{0, 0, textureWidth, textureHeight});
    QuadCorners placed{};
    placed.u0 = static_cast<float>(source.x) / static_cast<float>(textureWidth);
    placed.v0 = static_cast<float>(source.y) / static_cast<float>(textureHeight);
    placed.u1 = static_cast<float>(source.x + source.w) / static_cast<float>(textureWidth);
    placed.v1 = static_cast<float>(source.y + source.h) / static_cast<float>(textureHeight);
    Vec2 pivot = quad.pivot;
    // The pivot is mirrored with the picture: a pivot.x of 0.25 becomes 0.75, so the same point of
    // the picture stays on at.centre.
    if (at.size.x < 0) std::swap(placed.u0, placed.u1), pivot.x = 1 - pivot.x;
    if (at.size.y < 0) std::swap(placed.v0, placed.v1), pivot.y = 1 - pivot.y;
    // Corners around the pivot, turned counter-clockwise on screen (y grows down).
    const float left = -pivot.x * w, top = -pivot.y * h;
    // Fill moves only the right edge: w 80, pivot.x 0.5 and fill 0.25 give left -40 and right -20.
    const float right = left + w * quad.fill, bottom = top + h;
    const float angle = at.rotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    auto turned = [&](float dx, float dy) {
        return Vec2{at.centre.x + dx * c + dy * s, at.centre.y - dx * s + dy * c};
    };
    placed.corners[0] = turned(left, top);
    placed.corners[1] = turned(right, top);
    placed.corners[2] = turned(right, bottom);
    placed.corners[3] = turned(left, bottom);
    return placed;
}

}  // namespace tess::web
