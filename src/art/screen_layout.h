// Where the portrait 9:16 picture sits in the renderer's output and how a
// pointer position in window coordinates becomes a world point. Pure
// arithmetic, kept apart from SDL so it can be tested on its own.
#pragma once

#include <optional>

#include "engine/camera.h"
#include "engine/vec.h"

namespace tess::art {

inline constexpr int PORTRAIT_WIDTH_PARTS = 9;
inline constexpr int PORTRAIT_HEIGHT_PARTS = 16;

// A rectangle in output pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The pixels two rectangles share; none when they share none.
std::optional<PixelRect> intersect(const PixelRect& a, const PixelRect& b);

// The largest 9:16 rectangle centred in an output of this size (bars on the
// long side). An empty output gives an empty rectangle.
PixelRect fitPortrait(int outputWidth, int outputHeight);

// The output pixel under a window point: HiDPI outputs have more pixels than
// the window has points.
Vec2 windowToOutput(Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize);

// The world point under a window point, through the camera and the viewport.
Vec2 windowToWorld(const Camera& camera, Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize,
                   const PixelRect& viewport);

// Output pixel of a world point.
Vec2 worldToOutput(const Camera& camera, Vec3 world, const PixelRect& viewport);

}  // namespace tess::art
