// Art of the reward popups: the opened chest and the button that doubles a
// reward for a video.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "art/art_catalog.h"
#include "art/art_parts.h"

namespace tess::art {
namespace {

constexpr Color WOOD_LIGHT{0.78f, 0.45f, 0.2f, 1};
constexpr Color WOOD_DARK{0.5f, 0.25f, 0.1f, 1};
constexpr Color BAND{0.98f, 0.78f, 0.25f, 1};
constexpr Color BAND_EDGE{0.7f, 0.45f, 0.05f, 1};

// A convex shape given by its corners clockwise on the canvas (y down).
template <size_t N>
float convex(Vec2 p, const Vec2 (&corner)[N]) {
    float d = -1e9f;
    for (size_t i = 0; i < N; ++i) {
        const Vec2 a = corner[i];
        const Vec2 b = corner[(i + 1) % N];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len = std::hypot(dx, dy);
        d = std::max(d, ((p.x - a.x) * dy - (p.y - a.y) * dx) / len);
    }
    return d;
}

void paintGlow(PixelCanvas& c, Vec2 centre, float radius) {
    c.paint([&](Vec2 p) { return shape::circle(p, centre, radius); },
            [&](Vec2 p) {
                const float t = std::hypot(p.x - centre.x, p.y - centre.y) / radius;
                return Color{1.0f, 0.95f, 0.6f, 0.75f * (1 - t) * (1 - t)};
            });
}

// Open chest seen from the front: the lid thrown back, gold and sparkles
// rising out of the box, the box with its bands and lock.
SpriteArt openChest() {
    SpriteArt art;
    art.width = 190;
    art.height = 160;
    art.paint = [](PixelCanvas& c) {
        paintGlow(c, {95, 70}, 80);
        const Vec2 lid[4] = {{34, 20}, {156, 20}, {168, 72}, {22, 72}};
        c.fill([&](Vec2 p) { return convex(p, lid) - 3; }, WOOD_DARK);
        c.paint([&](Vec2 p) { return convex(p, lid); },
                [](Vec2 p) { return mix(WOOD_DARK, WOOD_LIGHT, verticalShare(p, 20, 72)); });
        c.fill([&](Vec2 p) { return shape::roundedBox(p, {95, 46}, {10, 28}, 2); }, BAND);
        // The treasure heaped in the opening.
        for (const Vec2 coin : {Vec2{60, 80}, Vec2{82, 72}, Vec2{108, 74}, Vec2{130, 82}}) {
            paintCoin(c, coin, 16);
        }
        c.fill([](Vec2 p) { return shape::star(p, {95, 56}, 16, 7, 5); }, WHITE);
        c.fill([](Vec2 p) { return shape::star(p, {150, 40}, 9, 4, 4); }, WHITE);
        c.fill([](Vec2 p) { return shape::star(p, {42, 46}, 7, 3, 4); }, WHITE);
        // The box.
        c.fill([](Vec2 p) { return shape::roundedBox(p, {95, 118}, {78, 38}, 8); }, WOOD_DARK);
        c.paint(
            [](Vec2 p) {
                return shape::roundedBox(p, {95, 118}, {73, 33}, 6);
            },
            [](Vec2 p) { return mix(WOOD_LIGHT, WOOD_DARK, verticalShare(p, 85, 151)); });
        c.fill([](Vec2 p) { return shape::segment(p, {24, 118}, {166, 118}, 1.5f); }, WOOD_DARK);
        c.fill([](Vec2 p) { return shape::roundedBox(p, {95, 86}, {80, 7}, 3); }, BAND_EDGE);
        c.fill([](Vec2 p) { return shape::roundedBox(p, {95, 86}, {78, 5}, 2); }, BAND);
        for (const float x : {40.0f, 150.0f}) {
            c.fill([&](Vec2 p) { return shape::roundedBox(p, {x, 118}, {8, 36}, 2); }, BAND);
        }
        c.fill([](Vec2 p) { return shape::roundedBox(p, {95, 108}, {15, 18}, 4); }, BAND_EDGE);
        c.fill([](Vec2 p) { return shape::roundedBox(p, {95, 108}, {12, 15}, 3); }, BAND);
        c.fill([](Vec2 p) { return shape::circle(p, {95, 104}, 4); }, WOOD_DARK);
        c.fill([](Vec2 p) { return shape::segment(p, {95, 104}, {95, 115}, 2); }, WOOD_DARK);
    };
    return art;
}

// A play mark in a screen at the left end leaves the middle to the label.
SpriteArt videoButton() {
    SpriteArt art = pill(290, 90, {1.0f, 0.75f, 0.35f, 1}, {0.95f, 0.5f, 0.1f, 1}, WHITE);
    art.paint = [base = art.paint](PixelCanvas& c) {
        base(c);
        const Vec2 m{52, c.height() * 0.5f};
        c.fill([&](Vec2 p) { return shape::roundedBox(p, m, {24, 18}, 5); }, WHITE);
        const Vec2 tip[3] = {{m.x - 7, m.y - 10}, {m.x + 11, m.y}, {m.x - 7, m.y + 10}};
        c.fill([&](Vec2 p) { return convex(p, tip); }, {0.95f, 0.5f, 0.1f, 1});
    };
    return art;
}

}  // namespace

std::optional<SpriteArt> findRewardArt(std::string_view name) {
    if (name == "chest_open") return openChest();
    if (name == "button_video") return videoButton();
    return std::nullopt;
}

}  // namespace tess::art
