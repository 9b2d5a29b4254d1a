// Effect art: the bomb and its burning fuse, explosions, the rocket with its
// flame and smoke trail (the rocket points along +x, the way it flies).
#include <cmath>

#include "art/art_catalog.h"

namespace tess::art {
namespace {

// A light rim, a shaded ball and a glint, over a neck that is painted first so the ball covers its
// lower end.
SpriteArt bombBody() {
    SpriteArt art;
    art.extent = 0.9f;
    art.paint = [](PixelCanvas& c) {
        // Eight pixels below the middle of the 128-pixel canvas, which leaves room for the neck
        // above the ball.
        const Vec2 m{64, 72};
        c.fill(
            [&](Vec2 p) {
                return shape::roundedBox(p, {82, 34}, {12, 10}, 3);
            },
            {0.35f, 0.35f, 0.4f, 1});
        c.fill([&](Vec2 p) { return shape::circle(p, m, 44); }, {0.95f, 0.95f, 1, 1});
        c.paint([&](Vec2 p) { return shape::circle(p, m, 40); },
                [&](Vec2 p) {
                    // Shade by distance from a point up and left of the centre. The far lower
                    // right edge is about 40 + 19.8 = 59.8 pixels away, so dividing by 60 brings
                    // it almost to the dark end; min stops the share from passing 1.
                    const float d = std::hypot(p.x - (m.x - 14), p.y - (m.y - 14)) / 60;
                    return mix({0.4f, 0.4f, 0.5f, 1}, {0.05f, 0.05f, 0.1f, 1}, std::min(d, 1.0f));
                });
        c.fill([&](Vec2 p) { return shape::circle(p, {m.x - 16, m.y - 18}, 8); }, {1, 1, 1, 0.6f});
    };
    return art;
}

SpriteArt fuseSpark() {
    SpriteArt art;
    art.width = art.height = 64;
    art.extent = 0.35f;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        // The larger orange star has to come first, or it would cover the yellow one.
        c.fill([&](Vec2 p) { return shape::star(p, m, 30, 10, 8); }, {1.0f, 0.5f, 0.0f, 1});
        c.fill([&](Vec2 p) { return shape::star(p, m, 18, 7, 8); }, {1.0f, 0.95f, 0.4f, 1});
    };
    return art;
}

SpriteArt explosion() {
    SpriteArt art;
    art.width = art.height = 160;
    // Drawn at nearly twice the drawable's size, so the blast spills over its surroundings.
    art.extent = 1.8f;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        // From the outside in, each layer smaller than the last. The outer radius of 78 leaves two
        // pixels to the canvas edge at 80.
        c.fill([&](Vec2 p) { return shape::star(p, m, 78, 44, 12); }, {0.9f, 0.2f, 0.05f, 0.95f});
        c.fill([&](Vec2 p) { return shape::star(p, m, 60, 34, 10); }, {1.0f, 0.55f, 0.05f, 1});
        c.fill([&](Vec2 p) { return shape::circle(p, m, 30); }, {1.0f, 0.95f, 0.55f, 1});
    };
    return art;
}

SpriteArt rocketBody() {
    SpriteArt art;
    art.paint = [](PixelCanvas& c) {
        const Color red{0.9f, 0.15f, 0.2f, 1};
        // Fins, then the hull from tail (left) to nose (right), then a window.
        c.fill(
            [](Vec2 p) {
                // Both fins start at (38, 64) and end 30 pixels above and below that line, which
                // keeps the rocket even about y = 64.
                return shape::unite(shape::segment(p, {38, 64}, {22, 34}, 9),
                                    shape::segment(p, {38, 64}, {22, 94}, 9));
            },
            red);
        c.paint(
            [](Vec2 p) {
                // The box spans x from 28 to 96 and the circle carries the hull on to 108. The
                // box's height, 44 to 84, is also the range of the gradient below.
                const float hull = shape::roundedBox(p, {62, 64}, {34, 20}, 18);
                return shape::unite(hull,
                                    shape::circle(p, {92, 64}, 16) + std::max(0.0f, p.x - 108));
            },
            [](Vec2 p) {
                return mix({0.98f, 0.98f, 1, 1}, {0.7f, 0.72f, 0.82f, 1}, verticalShare(p, 44, 84));
            });
        c.fill(
            [](Vec2 p) {
                // Keeps only the part of the circle right of x = 92, where 92 - p.x is negative.
                // The red cap ends at 116, eight pixels beyond the hull, and so covers its round
                // end.
                return shape::intersect(shape::circle(p, {100, 64}, 16), 92 - p.x);
            },
            red);
        c.fill([](Vec2 p) { return shape::ring(p, {70, 64}, 9, 3); }, {0.3f, 0.3f, 0.4f, 1});
        c.fill([](Vec2 p) { return shape::circle(p, {70, 64}, 6.5f); }, {0.45f, 0.8f, 1.0f, 1});
    };
    return art;
}

// Uses the same canvas size, pivot and extent as rocketBody. The stroke's axis ends at x = 30,
// just inside the hull's tail at 28, so the two pictures join when drawn at one position and
// angle.
SpriteArt flame() {
    SpriteArt art;
    art.paint = [](PixelCanvas& c) {
        c.fill(
            [](Vec2 p) {
                return shape::segment(p, {6, 64}, {30, 64}, 12);
            },
            {1.0f, 0.45f, 0.05f, 0.95f});
        c.fill(
            [](Vec2 p) {
                return shape::segment(p, {14, 64}, {30, 64}, 6);
            },
            {1.0f, 0.95f, 0.5f, 1});
    };
    return art;
}

SpriteArt smokeTrail() {
    SpriteArt art;
    art.paint = [](PixelCanvas& c) {
        for (int i = 0; i < 4; ++i) {
            // The puffs shrink and fade away from the rocket: x runs 30, 21, 12, 3, the radius 11,
            // 9, 7, 5 and the opacity 0.7, 0.55, 0.4, 0.25.
            const float x = 30.0f - 9.0f * static_cast<float>(i);
            const float r = 11.0f - 2.0f * static_cast<float>(i);
            c.fill(
                [&](Vec2 p) {
                    return shape::circle(p, {x, 64}, r);
                },
                {0.9f, 0.9f, 0.95f, 0.7f - 0.15f * static_cast<float>(i)});
        }
        // The hot streak comes after the puffs so that the smoke does not veil it.
        c.fill(
            [](Vec2 p) {
                return shape::segment(p, {18, 64}, {34, 64}, 7);
            },
            {1.0f, 0.6f, 0.1f, 0.9f});
    };
    return art;
}

}  // namespace

// Names must match exactly; nullopt lets findArt go on to the next group.
std::optional<SpriteArt> findEffectArt(std::string_view name) {
    if (name == "bomb_body") return bombBody();
    if (name == "bomb_detonator") return fuseSpark();
    if (name == "explosion") return explosion();
    if (name == "rocket_body") return rocketBody();
    if (name == "rocket_fire") return flame();
    if (name == "rocket_tail") return smokeTrail();
    return std::nullopt;
}

}  // namespace tess::art
