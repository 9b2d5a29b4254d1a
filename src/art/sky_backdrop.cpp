/*
 * Covers the whole canvas with a blend of two opaque colours, then lays faint white discs over it,
 * each fading towards its rim. The discs are translucent, so the gradient has to be painted first.
 */
#include "art/sky_backdrop.h"

#include <array>
#include <cmath>

namespace tess::art {
namespace {

constexpr Color SKY_TOP{0.33f, 0.42f, 0.86f, 1};
constexpr Color SKY_BOTTOM{0.62f, 0.38f, 0.78f, 1};

}  // namespace

PixelCanvas paintSkyBackdrop(int width, int height) {
    PixelCanvas canvas(width, height);
    // The constant -1 is the same distance at every point, so this shape has no edge and the
    // gradient fills the canvas.
    canvas.paint([](Vec2) { return -1.0f; },
                 [&](Vec2 p) {
                     return mix(SKY_TOP, SKY_BOTTOM,
                                verticalShare(p, 0, static_cast<float>(height)));
                 });
    // x and r are shares of the width and y of the height, which keeps the discs round at any
    // aspect. On 100 by 200 the first is centred at (15, 24) with radius 22.
    constexpr std::array<std::array<float, 3>, 6> SPOTS = {{{0.15f, 0.12f, 0.22f},
                                                            {0.85f, 0.3f, 0.3f},
                                                            {0.3f, 0.55f, 0.18f},
                                                            {0.8f, 0.72f, 0.25f},
                                                            {0.1f, 0.88f, 0.3f},
                                                            {0.6f, 0.95f, 0.15f}}};
    const float unit = static_cast<float>(width);
    for (const auto& [x, y, r] : SPOTS) {
        const Vec2 centre{x * unit, y * static_cast<float>(height)};
        const float radius = r * unit;
        canvas.paintAround(
            centre, {radius, radius}, [&](Vec2 p) { return shape::circle(p, centre, radius); },
            [&](Vec2 p) {
                const float d = std::hypot(p.x - centre.x, p.y - centre.y) / radius;
                // Alpha falls from 0.07 at the centre to 0 at the rim, where d is 1, so no edge
                // shows.
                return Color{1, 1, 1, 0.07f * (1 - d * d)};
            });
    }
    return canvas;
}

}  // namespace tess::art
