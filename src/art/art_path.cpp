// Path art: the gold and red strokes (drawn from their left end, where the
// segment starts), the stars they carry and the crosses of a failed path.
#include <cmath>

#include "art/art_catalog.h"

namespace tess::art {
namespace {

SpriteArt stroke(Color outer, Color core) {
    SpriteArt art;
    art.width = 256;
    art.height = 32;
    art.pivot = {0.0f, 0.5f};
    art.paint = [outer, core](PixelCanvas& c) {
        const float y = c.height() * 0.5f;
        // The caps reach past both ends so that joined segments meet without a gap.
        const Vec2 a{8, y}, b{248, y};
        // With a half-width of 9 the band runs from x = -1 to 257 on the 256 wide canvas. Changing
        // the width or the end points without the other opens gaps at the joints. The core's
        // half-width of 4 leaves 5 of the outer colour along each side.
        c.fill([&](Vec2 p) { return shape::segment(p, a, b, 9); }, outer);
        c.fill([&](Vec2 p) { return shape::segment(p, a, b, 4); }, core);
    };
    return art;
}

void paintStar(PixelCanvas& c, float scale) {
    const Vec2 m = c.centre();
    // The rim star is 3 larger than the body, so a scale of 1.1 gives a tip radius of 36, exactly
    // half of the 72 canvas that star() uses. A larger scale needs a larger canvas, or the points
    // are cut.
    const float outer = 30 * scale, inner = 13 * scale;
    c.fill([&](Vec2 p) { return shape::star(p, m, outer + 3, inner + 2, 5); },
           {0.55f, 0.3f, 0.0f, 1});
    c.paint([&](Vec2 p) { return shape::star(p, m, outer, inner, 5); },
            [&](Vec2 p) {
                return mix({1.0f, 0.95f, 0.45f, 1}, {1.0f, 0.65f, 0.05f, 1},
                           verticalShare(p, m.y - outer, m.y + outer));
            });
}

SpriteArt star() {
    SpriteArt art;
    art.width = art.height = 72;
    art.paint = [](PixelCanvas& c) { paintStar(c, 1.1f); };
    return art;
}

SpriteArt radialGlow(Color color, float extent) {
    SpriteArt art;
    art.width = art.height = 64;
    art.extent = extent;
    art.paint = [color](PixelCanvas& c) {
        const Vec2 m = c.centre();
        c.paint([&](Vec2 p) { return shape::circle(p, m, 31); },
                [&](Vec2 p) {
                    const float d = std::hypot(p.x - m.x, p.y - m.y) / 31;
                    // Squaring the falloff gives a bright middle and a soft edge: with an alpha of
                    // 0.8 it is 0.8 at the centre, 0.2 halfway out and 0 at the rim, so no outline
                    // shows.
                    return withAlpha(color, color.a * (1 - d) * (1 - d));
                });
    };
    return art;
}

SpriteArt burst() {
    SpriteArt art;
    art.width = art.height = 96;
    art.extent = 1.6f;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        for (int i = 0; i < 8; ++i) {
            // An eighth of a turn per step spreads the rays evenly. They end at 44 plus a
            // half-width of 3, which is 47 of the 48 available from the centre.
            const float a = static_cast<float>(i) * 0.785398f;
            const Vec2 from{m.x + 18 * std::cos(a), m.y + 18 * std::sin(a)};
            const Vec2 to{m.x + 44 * std::cos(a), m.y + 44 * std::sin(a)};
            c.fill([&](Vec2 p) { return shape::segment(p, from, to, 3); }, {1, 0.9f, 0.4f, 0.95f});
        }
        c.fill([&](Vec2 p) { return shape::ring(p, m, 14, 2.5f); }, {1, 1, 0.8f, 1});
    };
    return art;
}

SpriteArt cross() {
    SpriteArt art;
    art.width = art.height = 64;
    art.extent = 0.5f;
    art.paint = [](PixelCanvas& c) {
        // Both passes share this geometry and differ only in width, so the red cross lies centred
        // on the white one with a border of 3.5. The corners are fixed for a 64 pixel canvas and
        // do not follow its size.
        auto x = [](Vec2 p, float w) {
            return shape::unite(shape::segment(p, {14, 14}, {50, 50}, w),
                                shape::segment(p, {50, 14}, {14, 50}, w));
        };
        c.fill([&](Vec2 p) { return x(p, 9); }, {1, 1, 1, 1});
        c.fill([&](Vec2 p) { return x(p, 5.5f); }, {0.88f, 0.1f, 0.12f, 1});
    };
    return art;
}

}  // namespace

// Names match exactly, and an unknown one gives nullopt rather than a default picture.
std::optional<SpriteArt> findPathArt(std::string_view name) {
    if (name == "line_gold") return stroke({0.85f, 0.55f, 0.0f, 1}, {1.0f, 0.92f, 0.4f, 1});
    if (name == "line_red") return stroke({0.7f, 0.05f, 0.05f, 1}, {1.0f, 0.4f, 0.35f, 1});
    if (name == "star" || name == "star_on") return star();
    if (name == "star_glow") return radialGlow({1.0f, 0.9f, 0.3f, 0.8f}, 0.9f);
    if (name == "star_eat") return burst();
    if (name == "cross") return cross();
    return std::nullopt;
}

}  // namespace tess::art
