#include "art/app_icon.h"

#include <array>

namespace tess::art {
namespace {

constexpr Color SKY_TOP{0.33f, 0.42f, 0.86f, 1};
constexpr Color SKY_BOTTOM{0.62f, 0.38f, 0.78f, 1};
constexpr Color TILE_FACE{1.0f, 0.96f, 0.86f, 1};
constexpr Color TILE_EDGE{0.78f, 0.62f, 0.45f, 1};
constexpr Color PATH_GOLD{1.0f, 0.78f, 0.1f, 1};
constexpr Color PATH_RIM{1, 1, 1, 1};
constexpr Color FUR{0.95f, 0.55f, 0.2f, 1};
constexpr Color MUZZLE{1.0f, 0.88f, 0.72f, 1};
constexpr Color EYE{0.12f, 0.1f, 0.25f, 1};
constexpr float MASKABLE_SCALE = 0.75f;

// The icon is laid out on a 64-unit grid, scaled and placed on the canvas.
struct Grid {
    float unit;
    Vec2 origin{};
    Vec2 at(float x, float y) const { return {origin.x + x * unit, origin.y + y * unit}; }
    float len(float v) const { return v * unit; }
};

// The centre is in grid units and is scaled in here; passing a point that went through Grid::at
// already would scale it twice.
void paintBear(PixelCanvas& c, const Grid& g, Vec2 centre) {
    const Vec2 earL = g.at(centre.x - 5, centre.y - 6), earR = g.at(centre.x + 5, centre.y - 6);
    const Vec2 face = g.at(centre.x, centre.y);
    c.fill(
        [&](Vec2 p) {
            return shape::unite(
                shape::circle(p, face, g.len(6.5f)),
                shape::unite(shape::circle(p, earL, g.len(3)), shape::circle(p, earR, g.len(3))));
        },
        FUR);
    // Muzzle before nose, as both use the same column and the nose lies inside the muzzle.
    c.fill([&](Vec2 p) { return shape::circle(p, g.at(centre.x, centre.y + 2.5f), g.len(3.6f)); },
           MUZZLE);
    for (const float dx : {-2.6f, 2.6f}) {
        c.fill(
            [&](Vec2 p) {
                return shape::circle(p, g.at(centre.x + dx, centre.y - 1), g.len(1.1f));
            },
            EYE);
    }
    c.fill([&](Vec2 p) { return shape::circle(p, g.at(centre.x, centre.y + 1.6f), g.len(1.0f)); },
           EYE);
}

void paintTile(PixelCanvas& c, const Grid& g, Vec2 centre) {
    const Vec2 half{g.len(10), g.len(11)};
    c.fill(
        [&](Vec2 p) {
            return shape::roundedBox(p, g.at(centre.x, centre.y + 1.5f), half, g.len(4));
        },
        TILE_EDGE);
    c.fill([&](Vec2 p) { return shape::roundedBox(p, g.at(centre.x, centre.y), half, g.len(4)); },
           TILE_FACE);
    paintBear(c, g, {centre.x, centre.y + 1});
}

// The path and the two tiles, over whatever sky lies below.
void paintMatch(PixelCanvas& c, const Grid& g) {
    // Up from one tile, across, down to the other: two turns.
    const std::array<Vec2, 4> path = {g.at(19, 30), g.at(19, 13), g.at(45, 13), g.at(45, 30)};
    for (const auto& [lineWidth, colour] :
         {std::pair{3.4f, PATH_RIM}, std::pair{2.2f, PATH_GOLD}}) {
        // A copy: clang 14 (the browser build's compiler) cannot capture a structured binding.
        const float width = lineWidth;
        c.fill(
            [&](Vec2 p) {
                float d = shape::segment(p, path[0], path[1], g.len(width));
                d = shape::unite(d, shape::segment(p, path[1], path[2], g.len(width)));
                return shape::unite(d, shape::segment(p, path[2], path[3], g.len(width)));
            },
            colour);
    }
    paintTile(c, g, {19, 42});
    paintTile(c, g, {45, 42});
}

}  // namespace

PixelCanvas paintAppIcon(int size) {
    PixelCanvas c(size, size);
    const Grid g{static_cast<float>(size) / 64.0f};
    c.paint(
        [&](Vec2 p) {
            return shape::roundedBox(p, g.at(32, 32), {g.len(30), g.len(30)}, g.len(13));
        },
        [&](Vec2 p) { return mix(SKY_TOP, SKY_BOTTOM, verticalShare(p, g.len(2), g.len(62))); });
    paintMatch(c, g);
    return c;
}

PixelCanvas paintMaskableAppIcon(int size) {
    PixelCanvas c(size, size);
    const float full = static_cast<float>(size);
    c.paint([&](Vec2 p) { return shape::roundedBox(p, c.centre(), c.centre(), 0); },
            [&](Vec2 p) { return mix(SKY_TOP, SKY_BOTTOM, verticalShare(p, 0, full)); });
    // The tiles' far corners lie 32 units from the centre: at this scale they
    // stay inside the circle of 0.4 of the size that every mask keeps.
    const float unit = full * MASKABLE_SCALE / 64.0f;
    const Grid g{unit, {full * 0.5f - 32 * unit, full * 0.5f - 32 * unit}};
    paintMatch(c, g);
    return c;
}

}  // namespace tess::art
