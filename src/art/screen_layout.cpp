/*
 * Converts points between window, output and world coordinates, and does the rectangle arithmetic
 * for the viewport they pass through. A pointer goes from window points to output pixels, then
 * loses the viewport's corner and enters the camera; drawing takes the last two steps in reverse.
 * Nothing is stored, so callers must pass the same viewport both ways.
 */
#include "art/screen_layout.h"

#include <algorithm>

namespace tess::art {

std::optional<PixelRect> intersect(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that merely touch share no pixel: spans 0 to 10 and 10 to 20 give left = right =
    // 10.
    if (right <= left || bottom <= top) return std::nullopt;
    return PixelRect{left, top, right - left, bottom - top};
}

PixelRect fitPortrait(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    // Integer cross-multiplication keeps the ratio exact for 9:16 outputs.
    const long long widthForFullHeight =
        static_cast<long long>(outputHeight) * PORTRAIT_WIDTH_PARTS / PORTRAIT_HEIGHT_PARTS;
    // An output of 1920 by 1080 gives a width of 607, rounded down, and a left bar of 656.
    if (widthForFullHeight <= outputWidth) {
        const int w = static_cast<int>(widthForFullHeight);
        return {(outputWidth - w) / 2, 0, w, outputHeight};
    }
    const int h = static_cast<int>(static_cast<long long>(outputWidth) * PORTRAIT_HEIGHT_PARTS /
                                   PORTRAIT_WIDTH_PARTS);
    return {0, (outputHeight - h) / 2, outputWidth, h};
}

Vec2 windowToOutput(Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize) {
    // An empty window falls back to a scale of 1 instead of dividing by zero.
    const float sx = windowSize.x > 0 ? outputSize.x / windowSize.x : 1.0f;
    const float sy = windowSize.y > 0 ? outputSize.y / windowSize.y : 1.0f;
    return {windowPoint.x * sx, windowPoint.y * sy};
}

Vec2 windowToWorld(const Camera& camera, Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize,
                   const PixelRect& viewport) {
    const Vec2 output = windowToOutput(windowPoint, windowSize, outputSize);
    // A pointer on the bars lands outside the viewport, possibly at negative coordinates, and is
    // not clamped here.
    const Vec2 inViewport{output.x - static_cast<float>(viewport.x),
                          output.y - static_cast<float>(viewport.y)};
    const Vec3 world = camera.screenToWorld(
        inViewport, {static_cast<float>(viewport.w), static_cast<float>(viewport.h)});
    return {world.x, world.y};
}

Vec2 worldToOutput(const Camera& camera, Vec3 world, const PixelRect& viewport) {
    const Vec2 inViewport = camera.worldToScreen(
        world, {static_cast<float>(viewport.w), static_cast<float>(viewport.h)});
    return {inViewport.x + static_cast<float>(viewport.x),
            inViewport.y + static_cast<float>(viewport.y)};
}

}  // namespace tess::art
