// A small RGBA picture that the art is painted into once, before it becomes a
// texture. Shapes are signed distance functions in pixels (negative inside),
// which gives every edge one pixel of anti-aliasing for free.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/drawables.h"
#include "engine/vec.h"

namespace tess::art {

class PixelCanvas {
  public:
    PixelCanvas(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 centre() const { return {width_ * 0.5f, height_ * 0.5f}; }
    // Bytes R, G, B, A per pixel, rows top first, straight alpha.
    const std::vector<uint8_t>& rgba() const { return pixels_; }

    // Paints `shade(point)` over every pixel inside `distance(point) < 0`.
    template <class Distance, class Shade>
    void paint(Distance distance, Shade shade) {
        paintAround({width_ * 0.5f, height_ * 0.5f}, {width_ * 0.5f, height_ * 0.5f}, distance,
                    shade);
    }
    // The same, looking only at the pixels within `halfSize` of `centre`: a
    // small shape on a big canvas costs only its own area.
    template <class Distance, class Shade>
    void paintAround(Vec2 centre, Vec2 halfSize, Distance distance, Shade shade) {
        const int x0 = std::max(0, static_cast<int>(centre.x - halfSize.x) - 1);
        const int y0 = std::max(0, static_cast<int>(centre.y - halfSize.y) - 1);
        const int x1 = std::min(width_, static_cast<int>(centre.x + halfSize.x) + 2);
        const int y1 = std::min(height_, static_cast<int>(centre.y + halfSize.y) + 2);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Vec2 p{x + 0.5f, y + 0.5f};
                const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
                if (coverage > 0) blend(x, y, shade(p), coverage);
            }
        }
    }
    // Copies another canvas in with its top-left corner at (x, y), clipped.
    void place(const PixelCanvas& picture, int x, int y);

    template <class Distance>
    void fill(Distance distance, Color color) {
        paint(distance, [color](Vec2) { return color; });
    }

  private:
    void blend(int x, int y, Color c, float coverage);

    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

// Signed distances, in pixels.
namespace shape {

float circle(Vec2 p, Vec2 centre, float radius);
float roundedBox(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius);
// A stroke of half width `halfWidth` from a to b with round ends.
float segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
float ring(Vec2 p, Vec2 centre, float radius, float halfWidth);
// A star with `points` tips; the first tip points up.
float star(Vec2 p, Vec2 centre, float outerRadius, float innerRadius, int points);
inline float intersect(float a, float b) {
    return std::max(a, b);
}
inline float unite(float a, float b) {
    return std::min(a, b);
}
inline float subtract(float a, float b) {
    return std::max(a, -b);
}

}  // namespace shape

// Colour helpers for shading.
Color mix(Color a, Color b, float t);
Color withAlpha(Color c, float alpha);
// From 0 at `from` to 1 at `to` along y; a vertical gradient.
float verticalShare(Vec2 p, float from, float to);

}  // namespace tess::art
