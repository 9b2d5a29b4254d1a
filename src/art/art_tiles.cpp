// Tile art: the shadow under every tile ("tile_square"), the theme's tile face
// ("focus0".."focusN", the effect layer's skins), the selection ring, the hint
// glow and the flash of a removed tile.
#include <cmath>

#include "art/animal_themes.h"
#include "art/art_catalog.h"

namespace tess::art {
namespace {

constexpr float HALF = 58;  // half size of a tile inside its 128 px picture
constexpr float EDGE = 9;   // depth of the face's lower edge

SpriteArt tileShadow() {
    SpriteArt art;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        // Soft shadow: stacked translucent boxes, widest first. The middle is
        // left clear, so a face drawn at the same order is not darkened.
        const auto clearMiddle = [&](float d, Vec2 p) {
            return shape::subtract(d, shape::roundedBox(p, m, {HALF - 12, HALF - 12}, 10));
        };
        for (int i = 0; i < 5; ++i) {
            const float grow = 4.0f - static_cast<float>(i);
            c.fill(
                [&](Vec2 p) {
                    return clearMiddle(
                        shape::roundedBox(p, {m.x, m.y + 5}, {HALF + grow, HALF + grow}, 22), p);
                },
                {0.05f, 0.05f, 0.12f, 0.08f});
        }
    };
    return art;
}

SpriteArt tileFace(int theme) {
    SpriteArt art;
    art.paint = [style = themeFaceStyle(theme)](PixelCanvas& c) {
        const Vec2 m = c.centre();
        const float radius = style.cornerRadius * HALF;
        const Vec2 half{HALF, HALF - EDGE * 0.5f};
        const Vec2 faceCentre{m.x, m.y - EDGE * 0.5f};
        c.fill(
            [&](Vec2 p) {
                return shape::roundedBox(p, {m.x, m.y + EDGE * 0.5f}, half, radius);
            },
            style.rim);
        c.paint([&](Vec2 p) { return shape::roundedBox(p, faceCentre, half, radius); },
                [&](Vec2 p) {
                    return mix(style.top, style.bottom,
                               verticalShare(p, faceCentre.y - half.y, faceCentre.y + half.y));
                });
        // A thin highlight along the upper rim gives the face some depth.
        c.fill(
            [&](Vec2 p) {
                return shape::intersect(
                    std::abs(shape::roundedBox(p, faceCentre, {half.x - 4, half.y - 4}, radius)) -
                        1.5f,
                    p.y - (faceCentre.y - half.y * 0.3f));
            },
            {1, 1, 1, 0.55f});
    };
    return art;
}

SpriteArt selectRing() {
    SpriteArt art;
    art.extent = 1.12f;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        const Color gold{1.0f, 0.78f, 0.1f, 1};
        c.fill(
            [&](Vec2 p) {
                return std::abs(shape::roundedBox(p, m, {56, 56}, 22)) - 5.5f;
            },
            gold);
        c.fill(
            [&](Vec2 p) {
                return std::abs(shape::roundedBox(p, m, {56, 56}, 22)) - 1.5f;
            },
            {1, 1, 0.8f, 1});
    };
    return art;
}

SpriteArt hintGlow() {
    SpriteArt art;
    art.extent = 1.4f;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        for (int i = 0; i < 8; ++i) {
            const float size = 44 + 2.5f * static_cast<float>(i);
            c.fill(
                [&](Vec2 p) {
                    return std::abs(shape::roundedBox(p, m, {size, size}, 24)) - 3;
                },
                {1.0f, 0.95f, 0.45f, 0.22f});
        }
    };
    return art;
}

SpriteArt flash() {
    SpriteArt art;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        c.paint([&](Vec2 p) { return shape::circle(p, m, 62); },
                [&](Vec2 p) {
                    const float d = std::hypot(p.x - m.x, p.y - m.y) / 62;
                    return Color{1, 1, 0.9f, 1 - d * d};
                });
    };
    return art;
}

SpriteArt overlay() {
    SpriteArt art;
    art.width = art.height = 8;
    art.paint = [](PixelCanvas& c) {
        c.fill([](Vec2) { return -1.0f; }, {0.02f, 0.02f, 0.08f, 0.72f});
    };
    return art;
}

}  // namespace

std::optional<SpriteArt> findTileArt(std::string_view name) {
    if (name == "tile_square") return tileShadow();
    if (std::optional<int> theme = numberAfter(name, "focus")) return tileFace(*theme);
    if (name == "tile_select_ring") return selectRing();
    if (name == "tile_suggest") return hintGlow();
    if (name == "tile_flash") return flash();
    if (name == "tutorial_overlay") return overlay();
    return std::nullopt;
}

}  // namespace tess::art
