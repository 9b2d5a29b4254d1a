// Art of the offer popups: the booster shop's slot and buy button, the lucky
// wheel with its pointer, rim lights and prize burst, the daily calendar's
// day tiles, highlight and chest, and the pictures of the unlimited-time and
// no-ads offers.
#include <array>
#include <cmath>

#include "art/art_catalog.h"
#include "art/art_parts.h"

namespace tess::art {
namespace {

constexpr float PI = 3.14159265f;
constexpr Color GOLD_RIM{0.85f, 0.55f, 0.1f, 1};
constexpr Color GOLD_FACE{1.0f, 0.82f, 0.25f, 1};
constexpr Color CREAM{1.0f, 0.96f, 0.85f, 1};

// Pixel rows grow downwards, so the y difference is taken as m.y - p.y. The result lies between
// -180 and 180 degrees: a point straight above m gives 90, one to its right 0, one below it -90.
float angleOf(Vec2 p, Vec2 m) {
    // Counter-clockwise from +x with y up, as the game measures angles.
    return std::atan2(m.y - p.y, p.x - m.x) * 180 / PI;
}

// A soft-cornered tile with a rim, as the booster slot and the day tiles.
SpriteArt tile(Color rim, Color top, Color bottom) {
    SpriteArt art;
    art.width = art.height = 160;
    // Copies the three colours, since the painter outlives this call.
    art.paint = [=](PixelCanvas& c) {
        const Vec2 m = c.centre();
        c.fill(
            [&](Vec2 p) {
                // Two pixels less in half height than the tile, so the lowered shadow ends at 80 +
                // 4 + 74 = 158 and stays on the canvas.
                return shape::roundedBox(p, {m.x, m.y + 4}, {76, 74}, 22);
            },
            {0.1f, 0.05f, 0.2f, 0.3f});
        c.fill([&](Vec2 p) { return shape::roundedBox(p, m, {76, 76}, 22); }, rim);
        // The face is eight pixels smaller than the rim on each side. It spans y from 12 to 148
        // while the gradient runs from 8 to 152, so the pure end colours lie just outside it.
        c.paint(
            [&](Vec2 p) {
                return shape::roundedBox(p, m, {68, 68}, 17);
            },
            [&](Vec2 p) { return mix(top, bottom, verticalShare(p, 8, 152)); });
    };
    return art;
}

// A dark green pill: white text reads on it.
SpriteArt goButton() {
    return pill(290, 90, {0.15f, 0.5f, 0.2f, 1}, {0.05f, 0.36f, 0.12f, 1}, WHITE);
}

// The same with a coin at its left end.
SpriteArt buyButton() {
    SpriteArt art = goButton();
    // The pill's painter is copied into base before art.paint is replaced. The new painter runs
    // that copy first and then adds the coin on top, without calling itself.
    art.paint = [base = art.paint](PixelCanvas& c) {
        base(c);
        paintCoin(c, {50, c.height() * 0.5f}, 24);
    };
    return art;
}

// Eight sectors of 45 degrees, sector 0 at the top and the rest clockwise,
// in a gold rim with studs between the sectors and a hub.
SpriteArt wheel() {
    SpriteArt art;
    art.width = art.height = 512;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        // Light enough for the labels' dark text.
        const std::array<Color, 4> colours = {{{1.0f, 0.5f, 0.5f, 1},
                                               {1.0f, 0.93f, 0.75f, 1},
                                               {0.45f, 0.7f, 1.0f, 1},
                                               {1.0f, 0.93f, 0.75f, 1}}};
        // No drop shadow: it would turn with the wheel.
        c.fill([&](Vec2 p) { return shape::circle(p, m, 250); }, GOLD_RIM);
        c.fill([&](Vec2 p) { return shape::circle(p, m, 238); }, GOLD_FACE);
        c.paint([&](Vec2 p) { return shape::circle(p, m, 222); },
                [&](Vec2 p) {
                    // Sector i is centred on 90 - 45 i degrees.
                    const float a = std::fmod(90 + 22.5f - angleOf(p, m) + 720, 360.0f);
                    // The angle now runs clockwise from the left edge of sector 0. At the top
                    // angleOf gives 90, so a is 22.5 and the sector 0; at the right it gives 0, so
                    // a is 112.5 and the sector 2. At the left, 112.5 - 180 is negative, and
                    // adding 720 before fmod turns it into 292.5, sector 6; without that the index
                    // could go below zero.
                    const int sector = static_cast<int>(a / 45) % 8;
                    const float r = std::hypot(p.x - m.x, p.y - m.y) / 222;
                    // Eight sectors over four colours repeat the set twice, so sector 7 is cream
                    // next to sector 0's red and no two neighbours match. White is mixed in at 25
                    // percent in the middle, fading to none at the edge where r reaches 1.
                    return mix(colours[static_cast<size_t>(sector % 4)], WHITE, 0.25f * (1 - r));
                });
        for (int k = 0; k < 8; ++k) {
            // Line k is the edge where sector k begins: 112.5 degrees for k = 0, 67.5 for k = 1.
            // It uses the same 22.5 offset as the sectors above, and the two must stay in step.
            const float a = (90 + 22.5f - 45.0f * static_cast<float>(k)) * PI / 180;
            // The sine is subtracted because pixel rows grow downwards.
            const Vec2 edge{m.x + 222 * std::cos(a), m.y - 222 * std::sin(a)};
            c.fill([&](Vec2 p) { return shape::segment(p, m, edge, 2.5f); }, GOLD_RIM);
            // A radius of 230 is the middle of the gold band between 222 and 238.
            const Vec2 stud{m.x + 230 * std::cos(a), m.y - 230 * std::sin(a)};
            c.fill([&](Vec2 p) { return shape::circle(p, stud, 6); }, WHITE);
        }
        // The hub comes after the lines, which all start at the centre, and covers the place where
        // they meet.
        c.fill([&](Vec2 p) { return shape::circle(p, m, 46); }, GOLD_RIM);
        c.fill([&](Vec2 p) { return shape::circle(p, m, 38); }, GOLD_FACE);
        c.fill([&](Vec2 p) { return shape::star(p, m, 26, 11, 5); }, WHITE);
    };
    return art;
}

// Points down at the sector under it.
SpriteArt pointer() {
    SpriteArt art;
    art.width = 96;
    art.height = 120;
    art.paint = [](PixelCanvas& c) {
        // A round head joined to a tapering tip. A negative grow shrinks both, which lets one
        // shape give the outline and the face.
        auto drop = [](Vec2 p, float grow) {
            const float body = shape::circle(p, {48, 40}, 34 + grow);
            // The largest of several distances is negative only where all of them are, so this
            // keeps the area below y = 40, between two slanting sides and above the end at 112.
            // The sides meet at x = 48 there; at y = 40 they are 72 * 0.55 / 1.2 = 33 pixels out,
            // close to the head's radius of 34, so the outline runs on without a step.
            const float tip = std::max(
                {-(p.y - 40), std::abs(p.x - 48) * 1.2f - (112 - p.y) * 0.55f, p.y - 112 - grow});
            return shape::unite(body, tip - grow);
        };
        c.fill([&](Vec2 p) { return drop(p, 0); }, WHITE);
        // The red face is the same shape drawn in by six, which leaves a white border around it.
        c.paint([&](Vec2 p) { return drop(p, -6); },
                [](Vec2 p) {
                    return mix({1.0f, 0.45f, 0.4f, 1}, {0.8f, 0.1f, 0.15f, 1},
                               verticalShare(p, 0, 110));
                });
        c.fill([](Vec2 p) { return shape::circle(p, {48, 40}, 10); }, WHITE);
    };
    return art;
}

// One bulb of the rim lights; lit or dim.
SpriteArt bulb(bool lit) {
    SpriteArt art;
    art.width = art.height = 48;
    art.paint = [lit](PixelCanvas& c) {
        const Vec2 m = c.centre();
        // The halo is drawn for a lit bulb alone. Its opacity falls from 0.8 at the centre to 0 at
        // radius 23, so it fades out before the canvas edge at 24.
        if (lit) {
            c.paint([&](Vec2 p) { return shape::circle(p, m, 23); },
                    [&](Vec2 p) {
                        const float t = std::hypot(p.x - m.x, p.y - m.y) / 23;
                        return Color{1.0f, 0.95f, 0.6f, 0.8f * (1 - t)};
                    });
        }
        // Both states have a core of the same size in the same place, so a bulb does not seem to
        // move when the two pictures alternate.
        c.fill([&](Vec2 p) { return shape::circle(p, m, 10); },
               lit ? Color{1.0f, 1.0f, 0.85f, 1} : Color{0.75f, 0.55f, 0.3f, 1});
    };
    return art;
}

// Gold rays around a deep disc in a gold ring, for the prize's coin and amount.
SpriteArt burst() {
    SpriteArt art;
    art.width = art.height = 320;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        // The rays go first; the discs after them cover everything within 104 pixels of the
        // centre.
        c.paint([&](Vec2 p) { return shape::circle(p, m, 158); },
                [&](Vec2 p) {
                    const float r = std::hypot(p.x - m.x, p.y - m.y) / 158;
                    // The cosine of twelve times the angle peaks twelve times in a turn, giving
                    // twelve rays. At the top 90 * 12 is three full turns, so one ray points
                    // straight up.
                    const float ray = 0.5f + 0.5f * std::cos(angleOf(p, m) * PI / 180 * 12);
                    // Opacity goes from 0.25 between rays to 0.9 along them, and is scaled down to
                    // nothing at the rim. Halfway out to radius 158, a ray would have 0.5 * 0.9 =
                    // 0.45.
                    return Color{1.0f, 0.85f, 0.3f, (1 - r) * (0.25f + 0.65f * ray)};
                });
        // Radii of 104, 98 and 92 leave two gold rings, each six pixels wide, around the dark
        // disc.
        c.fill([&](Vec2 p) { return shape::circle(p, m, 104); }, GOLD_RIM);
        c.fill([&](Vec2 p) { return shape::circle(p, m, 98); }, GOLD_FACE);
        c.paint([&](Vec2 p) { return shape::circle(p, m, 92); },
                [](Vec2 p) {
                    return mix({0.4f, 0.15f, 0.55f, 1}, {0.2f, 0.06f, 0.3f, 1},
                               verticalShare(p, 68, 252));
                });
    };
    return art;
}

// A bright ring that frames today's tile.
SpriteArt focusRing() {
    SpriteArt art;
    art.width = art.height = 180;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        c.paint(
            [&](Vec2 p) {
                return shape::roundedBox(p, m, {88, 88}, 28);
            },
            [&](Vec2 p) {
                // Positive inside the smaller box, where the colour becomes fully transparent so
                // that the tile behind shows through. Only the band between half sizes 78 and 88
                // is coloured.
                const float inside = -shape::roundedBox(p, m, {78, 78}, 22);
                return Color{1.0f, 0.95f, 0.5f, inside > 0 ? 0.0f : 0.9f};
            });
        // The absolute value turns the box into its outline, and taking 3 widens that to three
        // pixels on each side: a white line between half sizes 77 and 83.
        c.fill([&](Vec2 p) { return std::abs(shape::roundedBox(p, m, {80, 80}, 24)) - 3; }, WHITE);
    };
    return art;
}

// A closed chest with its lid, bands and lock.
SpriteArt closedChest() {
    SpriteArt art;
    art.width = 180;
    art.height = 150;
    art.paint = [](PixelCanvas& c) {
        const Color woodLight{0.78f, 0.45f, 0.2f, 1}, woodDark{0.5f, 0.25f, 0.1f, 1};
        // The lid is painted before the body, whose top at 108 - 38 = 70 covers the lid's lower
        // part, which reaches down to 88. Each of them is a dark box with a lighter one six pixels
        // smaller on top, leaving a dark frame.
        c.fill([](Vec2 p) { return shape::roundedBox(p, {90, 52}, {82, 36}, 24); }, woodDark);
        c.paint(
            [](Vec2 p) {
                return shape::roundedBox(p, {90, 52}, {76, 30}, 20);
            },
            [&](Vec2 p) { return mix(woodLight, woodDark, verticalShare(p, 20, 84)); });
        c.fill([](Vec2 p) { return shape::roundedBox(p, {90, 108}, {82, 38}, 8); }, woodDark);
        c.paint(
            [](Vec2 p) {
                return shape::roundedBox(p, {90, 108}, {76, 32}, 6);
            },
            [&](Vec2 p) { return mix(woodLight, woodDark, verticalShare(p, 76, 142)); });
        // The gold strip, y from 74 to 86, lies over the joint and so has to follow both boxes.
        c.fill([](Vec2 p) { return shape::roundedBox(p, {90, 80}, {84, 6}, 3); }, GOLD_RIM);
        // The bands stand 54 pixels to either side of the middle at x = 90.
        for (const float x : {36.0f, 144.0f}) {
            c.fill([&](Vec2 p) { return shape::roundedBox(p, {x, 90}, {8, 56}, 2); }, GOLD_FACE);
        }
        // The lock plate comes after strip and bands, and the keyhole last, so that nothing
        // crosses them.
        c.fill([](Vec2 p) { return shape::roundedBox(p, {90, 86}, {16, 20}, 4); }, GOLD_RIM);
        c.fill([](Vec2 p) { return shape::roundedBox(p, {90, 86}, {12, 16}, 3); }, GOLD_FACE);
        c.fill([](Vec2 p) { return shape::circle(p, {90, 82}, 4); }, woodDark);
        c.fill([](Vec2 p) { return shape::segment(p, {90, 82}, {90, 94}, 2); }, woodDark);
    };
    return art;
}

// An hourglass with an infinity loop: time that does not run out.
SpriteArt unlimitedTime() {
    SpriteArt art;
    art.width = art.height = 256;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        c.fill([&](Vec2 p) { return shape::circle(p, m, 124); }, {0.2f, 0.35f, 0.8f, 1});
        c.fill([&](Vec2 p) { return shape::circle(p, m, 112); }, {0.45f, 0.65f, 1.0f, 1});
        // The bars sit 72 pixels above and below the centre. With a half height of 9 they start at
        // 63, and the glass painted later reaches 66, so there is no gap.
        for (const float y : {56.0f, 200.0f}) {
            c.fill([&](Vec2 p) { return shape::roundedBox(p, {128, y}, {62, 9}, 4); }, GOLD_RIM);
        }
        auto glass = [](Vec2 p) {
            // Half the width of the glass at this height: 8 pixels at the waist, and 8 + 66 *
            // 0.62, about 49, at the top and bottom.
            const float half = 8 + std::abs(p.y - 128) * 0.62f;
            return std::max(std::abs(p.x - 128) - half, std::abs(p.y - 128) - 66);
        };
        c.fill(glass, WHITE);
        // Adding 6 to the distance shrinks the glass, which leaves a white wall around the
        // filling. The second term keeps only what lies below y = 148.
        c.fill([&](Vec2 p) { return std::max(glass(p) + 6, 128 - p.y + 20); }, GOLD_FACE);
        c.fill([&](Vec2 p) { return std::max(glass(p) + 6, p.y - 88); }, GOLD_FACE);
        // Cream fills the upper half from y = 88, where the gold above it ends, down to the waist
        // at 128.
        c.fill([&](Vec2 p) { return std::max(glass(p) + 6, std::abs(p.y - 108) - 20); }, CREAM);
        // The two loops are drawn last, 20 pixels either side of the middle, so they stay readable
        // over the glass and its filling.
        for (const float dx : {-20.0f, 20.0f}) {
            c.fill(
                [&](Vec2 p) {
                    return shape::ring(p, {128 + dx, 128}, 16, 4);
                },
                {0.2f, 0.35f, 0.8f, 1});
        }
    };
    return art;
}

// A screen with a play mark, struck through: no more ads.
SpriteArt noAds() {
    SpriteArt art;
    art.width = art.height = 256;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        c.fill([&](Vec2 p) { return shape::circle(p, m, 124); }, {0.75f, 0.2f, 0.45f, 1});
        c.fill([&](Vec2 p) { return shape::circle(p, m, 112); }, {1.0f, 0.6f, 0.8f, 1});
        c.fill([&](Vec2 p) { return shape::roundedBox(p, m, {70, 50}, 12); }, WHITE);
        c.fill(
            [&](Vec2 p) {
                const float dx = p.x - (m.x - 10), dy = std::abs(p.y - m.y);
                // A triangle cut by straight edges; the absolute dy makes its upper and lower
                // halves alike. At the left edge, dx = -18, the slope lets dy reach 14 + 9 = 23,
                // and the tip lies at dx = 28 where dy is 0.
                return std::max({-(dx + 18), dx * 0.5f + dy - 14, dy - 24});
            },
            {0.75f, 0.2f, 0.45f, 1});
        c.fill([&](Vec2 p) { return shape::ring(p, m, 96, 12); }, {0.85f, 0.1f, 0.15f, 1});
        // The ends are 68 pixels away along both axes, about 96 from the centre, which puts them
        // on the ring's own radius. If the ring changes, 68 must follow as its radius divided by
        // the square root of 2.
        c.fill(
            [&](Vec2 p) {
                return shape::segment(p, {m.x - 68, m.y - 68}, {m.x + 68, m.y + 68}, 12);
            },
            {0.85f, 0.1f, 0.15f, 1});
    };
    return art;
}

}  // namespace

// Builds a new description on each call and paints nothing yet. The booster slot and the day tile
// come from one painter with different colours, as do the two bulbs, so a change of shape reaches
// both of a pair.
std::optional<SpriteArt> findOfferArt(std::string_view name) {
    if (name == "booster_slot") return tile(GOLD_RIM, CREAM, {0.98f, 0.86f, 0.6f, 1});
    if (name == "button_buy") return buyButton();
    if (name == "button_go") return goButton();
    if (name == "spin_wheel") return wheel();
    if (name == "spin_pointer") return pointer();
    if (name == "spin_bulb") return bulb(false);
    if (name == "spin_bulb_lit") return bulb(true);
    if (name == "gift_burst") return burst();
    if (name == "daily_day") return tile({0.55f, 0.35f, 0.75f, 1}, CREAM, {0.95f, 0.85f, 1.0f, 1});
    if (name == "daily_focus") return focusRing();
    if (name == "chest_closed") return closedChest();
    if (name == "offer_unlimited_time") return unlimitedTime();
    if (name == "offer_noads") return noAds();
    return std::nullopt;
}

}  // namespace tess::art
