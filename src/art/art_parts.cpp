/*
 * Describes and paints the simple shapes that other art is built from. pill and discButton only
 * store a size and a paint function; pixels appear when that function is called with a canvas. The
 * other helpers draw at once on the canvas they are given. Layers go from back to front, so the
 * order of fills decides what stays visible.
 */
#include "art/art_parts.h"

#include <algorithm>
#include <cmath>

namespace tess::art {

SpriteArt pill(int width, int height, Color top, Color bottom, Color rim) {
    SpriteArt art;
    art.width = width;
    art.height = height;
    art.paint = [=](PixelCanvas& c) {
        const Vec2 m = c.centre();
        const float r = c.height() * 0.5f - 1;
        const Vec2 half{c.width() * 0.5f - 1, r};
        c.fill([&](Vec2 p) { return shape::roundedBox(p, m, half, r); }, rim);
        const float inset = std::max(2.0f, r * 0.12f);
        // One inset comes off both half sizes and the radius, so the rim is even and the ends stay
        // round: height 90 gives r 44, inset 5.28 and inner radius 38.72.
        const Vec2 inner{half.x - inset, half.y - inset};
        c.paint([&](Vec2 p) { return shape::roundedBox(p, m, inner, r - inset); },
                [&](Vec2 p) { return mix(top, bottom, verticalShare(p, m.y - r, m.y + r)); });
    };
    return art;
}

void paintDisc(PixelCanvas& c, Color top, Color bottom) {
    const Vec2 m = c.centre();
    // Taken from the width alone, so the canvas should be square. At 160 the white disc has radius
    // 74 and the face 68, a rim of 6.
    const float r = c.width() * 0.5f - 2;
    c.fill([&](Vec2 p) { return shape::circle(p, {m.x, m.y + 5}, r - 4); }, {0, 0, 0.1f, 0.35f});
    c.fill([&](Vec2 p) { return shape::circle(p, m, r - 4); }, WHITE);
    c.paint([&](Vec2 p) { return shape::circle(p, m, r - 10); },
            [&](Vec2 p) { return mix(top, bottom, verticalShare(p, m.y - r, m.y + r)); });
}

SpriteArt discButton(Color top, Color bottom, std::function<void(PixelCanvas&, Vec2)> icon) {
    SpriteArt art;
    art.width = art.height = 160;
    art.paint = [=](PixelCanvas& c) {
        paintDisc(c, top, bottom);
        icon(c, c.centre());
    };
    return art;
}

void paintArrow(PixelCanvas& c, Vec2 from, Vec2 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float len = std::hypot(dx, dy);
    const Vec2 u{dx / len, dy / len};
    const Vec2 n{-u.y, u.x};
    // The ends must differ, as their distance is a divisor. From (0,0) to (100,0) the barbs end at
    // (84,13) and (84,-13).
    const Vec2 back{to.x - u.x * 16, to.y - u.y * 16};
    c.fill(
        [&](Vec2 p) {
            return shape::unite(
                shape::segment(p, from, to, 6),
                shape::unite(shape::segment(p, to, {back.x + n.x * 13, back.y + n.y * 13}, 6),
                             shape::segment(p, to, {back.x - n.x * 13, back.y - n.y * 13}, 6)));
        },
        WHITE);
}

void paintCoin(PixelCanvas& c, Vec2 centre, float radius) {
    c.fill([&](Vec2 p) { return shape::circle(p, centre, radius); }, {0.8f, 0.5f, 0.0f, 1});
    c.fill([&](Vec2 p) { return shape::circle(p, centre, radius * 0.8f); }, {1.0f, 0.85f, 0.2f, 1});
    c.fill([&](Vec2 p) { return shape::star(p, centre, radius * 0.5f, radius * 0.22f, 5); },
           {0.9f, 0.6f, 0.0f, 1});
}

}  // namespace tess::art
