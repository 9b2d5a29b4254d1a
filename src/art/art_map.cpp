// Art of the level map and its stage titles: the level buttons, stars, path
// dots, the anchor pin, the ground of a stage (white, tinted per stage by the
// scene), the header, the stage banner and its progress bar, and the mascot's
// badge and padlock.
#include <cmath>

#include "art/art_catalog.h"
#include "art/art_parts.h"

namespace tess::art {
namespace {

// Layers a button from back to front: shadow, rim disc, shaded face, gloss. On the 150-unit canvas
// the centre is 75, so the rim runs from 7 to 143 and the shadow, set 7 lower, ends exactly at
// 150; a larger radius or offset would be cut off at the bottom edge.
SpriteArt levelButton(Color top, Color bottom, Color rim) {
    SpriteArt art;
    art.width = art.height = 150;
    // The colours are captured by value because the painter is stored in the art and runs after
    // this function has returned; captured by reference they would dangle.
    art.paint = [=](PixelCanvas& c) {
        const Vec2 m = c.centre();
        c.fill([&](Vec2 p) { return shape::circle(p, {m.x, m.y + 7}, 68); }, {0, 0, 0.1f, 0.3f});
        c.fill([&](Vec2 p) { return shape::circle(p, m, 68); }, rim);
        // The face's radius of 58 against the rim's 68 leaves a ring 10 wide. The gradient runs
        // over the same 58 above and below the centre, so change them together.
        c.paint([&](Vec2 p) { return shape::circle(p, m, 58); },
                [&](Vec2 p) { return mix(top, bottom, verticalShare(p, m.y - 58, m.y + 58)); });
        // A gloss on the upper half.
        c.fill([&](Vec2 p) { return shape::circle(p, {m.x, m.y - 26}, 34); }, {1, 1, 1, 0.18f});
    };
    return art;
}

// Two stars share one centre, the larger in the rim colour and painted first. Their inner and
// outer radii keep nearly the same ratio, 14 to 30 and 11 to 24, so the edge stays even around the
// points.
SpriteArt star(Color fill, Color rim) {
    SpriteArt art;
    art.width = art.height = 64;
    art.paint = [=](PixelCanvas& c) {
        const Vec2 m = c.centre();
        c.fill([&](Vec2 p) { return shape::star(p, {m.x, m.y + 2}, 30, 14, 5); }, rim);
        c.fill([&](Vec2 p) { return shape::star(p, {m.x, m.y + 2}, 24, 11, 5); }, fill);
    };
    return art;
}

// The shadow disc sits 2 lower than the dot and reaches 16 + 2 + 13 = 31 of the 32 units, so there
// is no room for a bigger offset.
SpriteArt pathDot() {
    SpriteArt art;
    art.width = art.height = 32;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        c.fill([&](Vec2 p) { return shape::circle(p, {m.x, m.y + 2}, 13); }, {0, 0, 0.1f, 0.25f});
        c.fill([&](Vec2 p) { return shape::circle(p, m, 13); }, {1.0f, 0.97f, 0.85f, 1});
        c.fill([&](Vec2 p) { return shape::circle(p, m, 7); }, {0.95f, 0.8f, 0.5f, 1});
    };
    return art;
}

// A teardrop pin pointing down at the level it marks.
SpriteArt anchorPin() {
    SpriteArt art;
    art.width = 110;
    art.height = 130;
    art.paint = [](PixelCanvas& c) {
        const Vec2 head{55, 48};
        // The outline of the pin as a signed distance, negative inside: a round head joined with a
        // tail. Taking 10 off the tail's distance moves its edge 10 outward. A positive grow
        // swells the head by the full amount and the tail's radius by half of it.
        const auto pin = [&](Vec2 p, float grow) {
            return shape::unite(shape::circle(p, head, 40 + grow),
                                shape::segment(p, {55, 70}, {55, 122}, 6 + grow * 0.5f) - 10);
        };
        // The swollen outline goes down first in white; the red pin painted over it leaves a white
        // edge, 5 wide around the head. In the other order the white would hide the red.
        c.fill([&](Vec2 p) { return pin(p, 5); }, WHITE);
        c.paint([&](Vec2 p) { return pin(p, 0); },
                [](Vec2 p) {
                    return mix({1.0f, 0.45f, 0.45f, 1}, {0.85f, 0.1f, 0.25f, 1},
                               verticalShare(p, 8, 125));
                });
        c.fill([&](Vec2 p) { return shape::star(p, head, 24, 11, 5); }, {1.0f, 0.9f, 0.3f, 1});
    };
    return art;
}

// Soft meadow tufts on white, so the scene's tint gives each stage its colour.
SpriteArt land() {
    SpriteArt art;
    art.width = 270;
    art.height = 640;
    art.paint = [](PixelCanvas& c) {
        const float h = static_cast<float>(c.height());
        // A constant negative distance counts as inside everywhere, so the gradient covers the
        // whole canvas.
        c.paint([](Vec2) { return -1.0f; },
                [&](Vec2 p) {
                    // The brightness stays between 0.86 and 1.0: 0.9, plus or minus 0.04 from the
                    // wave, plus up to 0.06 towards the bottom. Raising any of the three can push
                    // it past white. Equal channels keep the ground free of a hue of its own.
                    const float wave = 0.04f * std::sin(p.y * 0.05f + p.x * 0.02f);
                    const float v = 0.9f + wave + 0.06f * verticalShare(p, 0, h);
                    return Color{v, v, v, 1};
                });
        // The tufts are scattered by remainders instead of random numbers, so each painting comes
        // out the same. For i = 3 the centre is (291 % 270, 519 % 640) = (21, 519) and the radius
        // 10 + 21 % 12 = 19. The divisors 270 and 640 repeat the art's width and height and must
        // follow them.
        for (int i = 0; i < 24; ++i) {
            const Vec2 at{static_cast<float>((i * 97) % 270), static_cast<float>((i * 173) % 640)};
            const float r = 10.0f + static_cast<float>((i * 7) % 12);
            c.paintAround(
                at, {r, r}, [&](Vec2 p) { return shape::circle(p, at, r); },
                [](Vec2) {
                    return Color{1, 1, 1, 0.35f};
                });
        }
    };
    return art;
}

SpriteArt header() {
    SpriteArt art;
    art.width = 270;
    art.height = 56;
    art.paint = [](PixelCanvas& c) {
        const float h = static_cast<float>(c.height());
        c.paint([](Vec2) { return -1.0f; },
                [&](Vec2 p) {
                    return mix({0.3f, 0.22f, 0.6f, 1.0f}, {0.18f, 0.12f, 0.4f, 1.0f},
                               verticalShare(p, 0, h));
                });
        // The distance is negative within 2 units of the line h - 3, which draws a gold stripe
        // across the full width. At a height of 56 it covers 51 to 55 and leaves one unit of
        // purple below.
        c.fill([&](Vec2 p) { return std::abs(p.y - (h - 3)) - 2; }, {1.0f, 0.85f, 0.35f, 1});
    };
    return art;
}

// Three rounded boxes given by half sizes: a shadow 4 lower, a gold rim and a purple face 8
// smaller on each side. The rim spans 5 to 145 of the height and the shadow ends at 149, just
// inside the 150.
SpriteArt banner() {
    SpriteArt art;
    art.width = 450;
    art.height = 150;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        c.fill(
            [&](Vec2 p) {
                return shape::roundedBox(p, {m.x, m.y + 4}, {222, 70}, 30);
            },
            {0.1f, 0.05f, 0.2f, 0.35f});
        c.fill(
            [&](Vec2 p) {
                return shape::roundedBox(p, m, {222, 70}, 30);
            },
            {1.0f, 0.85f, 0.4f, 1});
        c.paint(
            [&](Vec2 p) {
                return shape::roundedBox(p, m, {214, 62}, 24);
            },
            [&](Vec2 p) {
                // 13 and 137 are the top and bottom of the face, 75 - 62 and 75 + 62; they are
                // fixed numbers and do not follow a change of the box.
                return mix({0.45f, 0.3f, 0.75f, 1}, {0.28f, 0.18f, 0.55f, 1},
                           verticalShare(p, 13, 137));
            });
        // The mascot's window on the left.
        c.fill([&](Vec2 p) { return shape::circle(p, {75, m.y}, 56); }, {1, 1, 1, 0.15f});
    };
    return art;
}

// The mascot's round frame; grey while locked comes from the look's tint.
SpriteArt mascotBadge() {
    SpriteArt art;
    art.width = art.height = 128;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        // A full gold disc, of which the paler disc of radius 54 painted next leaves only a ring 8
        // wide.
        c.fill([&](Vec2 p) { return shape::circle(p, m, 62); }, {1.0f, 0.9f, 0.5f, 1});
        c.paint([&](Vec2 p) { return shape::circle(p, m, 54); },
                [&](Vec2 p) {
                    return mix({0.95f, 0.98f, 1.0f, 1}, {0.7f, 0.85f, 1.0f, 1},
                               verticalShare(p, m.y - 54, m.y + 54));
                });
    };
    return art;
}

SpriteArt padlock() {
    SpriteArt art;
    art.width = art.height = 96;
    art.paint = [](PixelCanvas& c) {
        const Color metal{0.95f, 0.75f, 0.2f, 1};
        // The shackle is a whole ring, painted before the body. The body starts at y = 62 - 24 =
        // 38 and covers the lower half of the ring, so only the arch above stays visible.
        c.fill([](Vec2 p) { return shape::ring(p, {48, 40}, 20, 6); }, {0.55f, 0.55f, 0.6f, 1});
        c.fill([](Vec2 p) { return shape::roundedBox(p, {48, 62}, {30, 24}, 8); }, metal);
        c.fill([](Vec2 p) { return shape::circle(p, {48, 58}, 6); }, INK);
        c.fill([](Vec2 p) { return shape::segment(p, {48, 58}, {48, 72}, 3); }, INK);
    };
    return art;
}

}  // namespace

// Matches the exact name and returns a recipe; the builders in this file draw nothing until their
// paint function is called. An unknown name gives an empty optional, which the caller must check.
std::optional<SpriteArt> findMapArt(std::string_view name) {
    if (name == "map_level_unlocked") {
        return levelButton({1.0f, 0.72f, 0.3f, 1}, {0.93f, 0.42f, 0.1f, 1}, WHITE);
    }
    if (name == "map_level_locked") {
        return levelButton({0.72f, 0.72f, 0.8f, 1}, {0.5f, 0.5f, 0.6f, 1}, {0.85f, 0.85f, 0.9f, 1});
    }
    // Both states use the same geometry, so a star can change from locked to unlocked without
    // shifting.
    if (name == "map_star_unlocked") return star({1.0f, 0.85f, 0.15f, 1}, {0.8f, 0.45f, 0, 1});
    if (name == "map_star_locked") return star({0.55f, 0.55f, 0.65f, 1}, {0.3f, 0.3f, 0.4f, 1});
    if (name == "map_path_dot") return pathDot();
    if (name == "map_anchor") return anchorPin();
    // The backdrop shows where the content ends, untinted.
    if (name == "map_land" || name == "map_backdrop") return land();
    if (name == "map_header") return header();
    if (name == "stage_banner") return banner();
    if (name == "stage_bar_back") {
        return pill(470, 64, {0.1f, 0.08f, 0.22f, 0.9f}, {0.2f, 0.15f, 0.35f, 0.9f},
                    {0.95f, 0.95f, 1.0f, 1});
    }
    // Deep enough for the white level count over it to read at 4.5:1.
    if (name == "stage_bar_fill") {
        // The fill is 20 smaller than stage_bar_back in width and height, which leaves a margin of
        // 10 on each side when both are centred at the same scale.
        return pill(450, 44, {0.14f, 0.5f, 0.2f, 1}, {0.06f, 0.36f, 0.12f, 1},
                    {0.3f, 0.75f, 0.35f, 1});
    }
    if (name == "mascot_badge") return mascotBadge();
    if (name == "mascot_lock") return padlock();
    return std::nullopt;
}

}  // namespace tess::art
