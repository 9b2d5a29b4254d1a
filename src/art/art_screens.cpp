// Art of the home screen, the loading screen and the popups: backgrounds,
// panels, the shade behind a popup, and the round buttons with their icons.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/art_catalog.h"
#include "art/art_parts.h"

namespace tess::art {
namespace {

// A full turn in radians, from which paintWheel derives the spacing and the width of its wedges.
constexpr float TAU = 2 * std::numbers::pi_v<float>;

// A vertical gradient strewn with seven faint stars. The two colours are the only difference
// between the home and the loading background.
SpriteArt backdrop(Color top, Color bottom) {
    SpriteArt art;
    art.width = 180;
    art.height = 320;
    art.paint = [=](PixelCanvas& c) {
        const float h = static_cast<float>(c.height());
        c.paint([](Vec2) { return -1.0f; },
                [&](Vec2 p) { return mix(top, bottom, verticalShare(p, 0, h)); });
        for (int i = 0; i < 7; ++i) {
            // A fixed scatter by remainders: i = 3 lands on (201 % 180, 339 % 320) = (21, 19). The
            // divisors are the art's width and height. Stars near an edge are cut by it, as the
            // one for i = 0, centred on the corner.
            const Vec2 at{static_cast<float>((i * 67) % 180), static_cast<float>((i * 113) % 320)};
            // The reach of 15 is one more than the star's outer radius of 14; a larger star needs
            // a larger reach too.
            c.paintAround(
                at, {15, 15}, [&](Vec2 p) { return shape::star(p, at, 14, 6, 5); },
                [](Vec2) {
                    return Color{1, 1, 1, 0.08f};
                });
        }
    };
    return art;
}

// The top of the screen darkens so the bar over it reads well; stretches to any width.
SpriteArt topBand() {
    // A narrow strip is enough because the colour depends on the height alone, so stretching it
    // sideways changes nothing.
    SpriteArt art;
    art.width = 16;
    art.height = 128;
    art.paint = [](PixelCanvas& c) {
        const float h = static_cast<float>(c.height());
        c.paint([](Vec2) { return -1.0f; },
                [&](Vec2 p) {
                    const float t = verticalShare(p, 0, h);
                    // The squared falloff starts at an opacity of 0.65, is down to about 0.16
                    // halfway and reaches zero at the bottom, so the band ends without a visible
                    // edge.
                    return Color{0.12f, 0.08f, 0.3f, 0.65f * (1 - t) * (1 - t)};
                });
    };
    return art;
}

// Every pixel has the same colour, so eight by eight units can be stretched to any size without
// loss.
SpriteArt solid(Color color) {
    SpriteArt art;
    art.width = art.height = 8;
    art.paint = [color](PixelCanvas& c) { c.fill([](Vec2) { return -1.0f; }, color); };
    return art;
}

// Shadow, gold rim and cream face, from back to front. The rim ends at 128 + 122 = 250 and the
// shadow at 134 + 120 = 254, so 4 units of shadow show below it and the canvas of 256 still holds
// both.
SpriteArt panel() {
    SpriteArt art;
    art.width = art.height = 256;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        c.fill(
            [&](Vec2 p) {
                return shape::roundedBox(p, {m.x, m.y + 6}, {124, 120}, 30);
            },
            {0.1f, 0.05f, 0.2f, 0.35f});
        c.fill(
            [&](Vec2 p) {
                return shape::roundedBox(p, m, {124, 122}, 30);
            },
            {0.95f, 0.75f, 0.35f, 1});
        c.paint(
            [&](Vec2 p) {
                // The face is 10 smaller than the rim on each side, and its corner radius drops
                // from 30 to 24 so that the gold edge stays fairly even around the corners.
                return shape::roundedBox(p, m, {114, 112}, 24);
            },
            [&](Vec2 p) {
                return mix({1.0f, 0.98f, 0.92f, 1}, {0.98f, 0.9f, 0.78f, 1},
                           verticalShare(p, 10, 246));
            });
    };
    return art;
}

// The icon is a lambda that discButton gets as a function; the point it receives is the centre of
// the button, and the cross is laid out around it. Both diagonals are joined into one shape and
// filled once.
SpriteArt closeButton() {
    SpriteArt art =
        discButton({1.0f, 0.45f, 0.4f, 1}, {0.85f, 0.15f, 0.15f, 1}, [](PixelCanvas& c, Vec2 m) {
            c.fill(
                [&](Vec2 p) {
                    return shape::unite(
                        shape::segment(p, {m.x - 28, m.y - 28}, {m.x + 28, m.y + 28}, 10),
                        shape::segment(p, {m.x + 28, m.y - 28}, {m.x - 28, m.y + 28}, 10));
                },
                WHITE);
        });
    return art;
}

// Bars 7 to either side of an offset of 13 cover 6 to 20 from the centre, which leaves a gap of 12
// between them.
void paintPause(PixelCanvas& c, Vec2 m) {
    for (float dx : {-13.0f, 13.0f}) {
        c.fill([&](Vec2 p) { return shape::roundedBox(p, {m.x + dx, m.y}, {7, 26}, 3); }, WHITE);
    }
}

void paintGear(PixelCanvas& c, Vec2 m) {
    c.fill(
        [&](Vec2 p) {
            // The angle decides the radius: cos(angle * 8) peaks eight times per turn, giving
            // eight teeth that reach 37 against 30 in the gaps. The threshold of 0.2 makes a tooth
            // about 20 of its 45 degrees wide; raising it makes the teeth narrower.
            const float angle = std::atan2(p.y - m.y, p.x - m.x);
            const float teeth = 30 + 7 * (std::cos(angle * 8) > 0.2f ? 1.0f : 0.0f);
            // The hole is cut from the shape instead of painted over, so the button's own gradient
            // shows through it.
            return shape::subtract(shape::circle(p, m, teeth), shape::circle(p, m, 12));
        },
        WHITE);
}

// Six wedges are filled one by one, then the white ring covers their outer edge and the hub the
// point where they meet, so both must come last. An even number of wedges keeps the two colours
// alternating all the way round.
void paintWheel(PixelCanvas& c, Vec2 m) {
    for (int i = 0; i < 6; ++i) {
        const float a = TAU * static_cast<float>(i) / 6;
        c.fill(
            [&](Vec2 p) {
                const float d = shape::circle(p, m, 36);
                const float angle = std::atan2(p.y - m.y, p.x - m.x);
                // Half a wedge is TAU / 12, or 30 degrees, to each side of its middle a. The
                // remainder brings the difference into half a turn either way, which is needed
                // because atan2 returns negative angles: for i = 5 the middle is 300 degrees and
                // atan2 gives -60, a difference of -360 that becomes 0. Without it the wedges past
                // half a turn would go missing.
                const float wedge = std::abs(std::remainder(angle - a, TAU)) - TAU / 12;
                // The larger distance keeps only what lies in both the disc and the wedge. The
                // factor 30 turns radians into a length, true at a radius of 30, so that the two
                // can be compared.
                return std::max(d, wedge * 30);
            },
            i % 2 ? Color{1.0f, 0.85f, 0.2f, 1} : Color{1.0f, 0.4f, 0.4f, 1});
    }
    c.fill([&](Vec2 p) { return shape::ring(p, m, 37, 3); }, WHITE);
    c.fill([&](Vec2 p) { return shape::circle(p, m, 7); }, WHITE);
}

void paintMapPin(PixelCanvas& c, Vec2 m) {
    c.fill(
        [&](Vec2 p) {
            return shape::unite(shape::circle(p, {m.x, m.y - 10}, 22),
                                shape::segment(p, {m.x - 12, m.y + 4}, {m.x, m.y + 34}, 4) - 6);
        },
        WHITE);
    // This blue lies between the two blues of button_map, so the dot looks like a hole in the pin;
    // on a button of another colour it would need to change.
    c.fill([&](Vec2 p) { return shape::circle(p, {m.x, m.y - 10}, 9); }, {0.3f, 0.5f, 0.9f, 1});
}

// The second coin overlaps the first and is painted later, so the upper right one lies in front.
void paintCoinIcon(PixelCanvas& c, Vec2 m) {
    paintCoin(c, {m.x - 10, m.y + 8}, 26);
    paintCoin(c, {m.x + 12, m.y - 10}, 26);
}

void paintNoAds(PixelCanvas& c, Vec2 m) {
    // The absolute value of a distance is small on both sides of the edge, so taking 4 off it
    // turns the filled box into an outline 8 wide. The same trick draws the body of the phone.
    c.fill([&](Vec2 p) { return std::abs(shape::roundedBox(p, m, {34, 22}, 6)) - 4; }, WHITE);
    c.fill(
        [&](Vec2 p) {
            return shape::segment(p, {m.x - 40, m.y + 34}, {m.x + 40, m.y - 34}, 6);
        },
        {0.95f, 0.2f, 0.2f, 1});
}

void paintStarIcon(PixelCanvas& c, Vec2 m) {
    c.fill([&](Vec2 p) { return shape::star(p, m, 38, 16, 5); }, WHITE);
}

void paintClock(PixelCanvas& c, Vec2 m) {
    c.fill([&](Vec2 p) { return shape::ring(p, m, 32, 5); }, WHITE);
    c.fill([&](Vec2 p) { return shape::segment(p, m, {m.x, m.y - 22}, 4); }, WHITE);
    c.fill([&](Vec2 p) { return shape::segment(p, m, {m.x + 16, m.y + 6}, 4); }, WHITE);
}

void paintNote(PixelCanvas& c, Vec2 m) {
    c.fill(
        [&](Vec2 p) {
            // The head reaches from -25 to -3 around the centre and the stem stands at -4, so the
            // two overlap and leave no gap.
            return shape::unite(shape::circle(p, {m.x - 14, m.y + 22}, 11),
                                shape::segment(p, {m.x - 4, m.y + 22}, {m.x - 4, m.y - 30}, 4));
        },
        WHITE);
    c.fill(
        [&](Vec2 p) {
            // The flag starts at the upper end of the stem, (-4, -30) from the centre; move both
            // together.
            return shape::segment(p, {m.x - 4, m.y - 30}, {m.x + 20, m.y - 18}, 5);
        },
        WHITE);
}

void paintSpeaker(PixelCanvas& c, Vec2 m) {
    c.fill([&](Vec2 p) { return shape::roundedBox(p, {m.x - 22, m.y}, {9, 12}, 2); }, WHITE);
    c.fill(
        [&](Vec2 p) {
            // The cone lies between 16 left and 2 right of the centre. Its half height on the next
            // line is 8 at the left end and grows by 1.2 per unit, to 8 + 18 * 1.2 = 29.6 at the
            // right. It overlaps the small box, which ends at -13.
            const float cone = std::max((m.x - 16) - p.x, p.x - (m.x + 2));
            return std::max(cone, std::abs(p.y - m.y) - (8 + (p.x - (m.x - 16)) * 1.2f));
        },
        WHITE);
    c.fill(
        [&](Vec2 p) {
            // The second term is negative only to the right of m.x + 14, so the intersection keeps
            // just the right-hand arc of the ring as a sound wave.
            return shape::intersect(shape::ring(p, {m.x + 4, m.y}, 22, 3.5f), (m.x + 14) - p.x);
        },
        WHITE);
}

void paintPhone(PixelCanvas& c, Vec2 m) {
    c.fill([&](Vec2 p) { return std::abs(shape::roundedBox(p, m, {16, 28}, 5)) - 4; }, WHITE);
    // The sign mirrors one bent mark to the other side. Its two strokes share the point at 34
    // across and 4 up, which closes the bend.
    for (float side : {-1.0f, 1.0f}) {
        c.fill(
            [&](Vec2 p) {
                return shape::unite(
                    shape::segment(p, {m.x + side * 28, m.y - 14}, {m.x + side * 34, m.y - 4}, 3),
                    shape::segment(p, {m.x + side * 34, m.y - 4}, {m.x + side * 28, m.y + 8}, 3));
            },
            WHITE);
    }
}

// A red dot with a white rim and an exclamation mark: something is waiting.
SpriteArt notifyBadge() {
    SpriteArt art;
    art.width = art.height = 64;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        c.fill([&](Vec2 p) { return shape::circle(p, m, 30); }, WHITE);
        c.paint([&](Vec2 p) { return shape::circle(p, m, 25); },
                [&](Vec2 p) {
                    // The gradient spans exactly the red disc, 25 above and below the centre.
                    return mix({1.0f, 0.35f, 0.3f, 1}, {0.8f, 0.05f, 0.1f, 1},
                               verticalShare(p, m.y - 25, m.y + 25));
                });
        c.fill(
            [&](Vec2 p) {
                return shape::unite(shape::segment(p, {m.x, m.y - 14}, {m.x, m.y + 3}, 4.5f),
                                    shape::circle(p, {m.x, m.y + 14}, 4.5f));
            },
            WHITE);
    };
    return art;
}

// One occupied cell of a board's picture on the level target.
SpriteArt shapeCell(Color face, Color rim) {
    SpriteArt art;
    art.width = art.height = 32;
    // The rim's half size of 15 leaves one unit free at each edge of the 32, and the face leaves 3
    // of the rim visible.
    art.paint = [face, rim](PixelCanvas& c) {
        const Vec2 m = c.centre();
        c.fill([&](Vec2 p) { return shape::roundedBox(p, m, {15, 15}, 5); }, rim);
        c.fill([&](Vec2 p) { return shape::roundedBox(p, m, {12, 12}, 4); }, face);
    };
    return art;
}

SpriteArt goldCoin() {
    SpriteArt art;
    art.width = art.height = 64;
    art.paint = [](PixelCanvas& c) { paintCoin(c, c.centre(), 30); };
    return art;
}

// A victory star: lit gold with a paler heart, or an unlit grey slot.
SpriteArt victoryStar(bool lit) {
    SpriteArt art;
    art.width = art.height = 128;
    // The flag is copied into the painter, which picks its colours only when it runs. Rim and body
    // have the same size in both states, so a lit star fits exactly over its empty slot.
    art.paint = [lit](PixelCanvas& c) {
        const Vec2 m = c.centre();
        const Color rim = lit ? Color{0.85f, 0.5f, 0.05f, 1} : Color{0.3f, 0.3f, 0.4f, 0.9f};
        const Color body = lit ? Color{1.0f, 0.82f, 0.2f, 1} : Color{0.55f, 0.55f, 0.65f, 0.8f};
        c.fill([&](Vec2 p) { return shape::star(p, m, 60, 27, 5); }, rim);
        c.fill([&](Vec2 p) { return shape::star(p, m, 50, 22, 5); }, body);
        // The smallest star is left out when unlit, so the two states differ in shape as well as
        // in colour.
        if (lit) c.fill([&](Vec2 p) { return shape::star(p, m, 22, 10, 5); }, {1, 0.95f, 0.6f, 1});
    };
    return art;
}

}  // namespace

// Works like findMapArt: exact names, a recipe as the result, an empty optional for a name outside
// this group. The colour pairs are shared so that buttons of one family look alike; editing one
// recolours each button that uses it.
std::optional<SpriteArt> findScreenArt(std::string_view name) {
    const Color blueTop{0.45f, 0.7f, 1.0f, 1}, blueBottom{0.2f, 0.4f, 0.9f, 1};
    const Color pinkTop{1.0f, 0.6f, 0.8f, 1}, pinkBottom{0.85f, 0.3f, 0.6f, 1};
    const Color orangeTop{1.0f, 0.75f, 0.35f, 1}, orangeBottom{0.95f, 0.5f, 0.1f, 1};
    if (name == "background") return backdrop({0.4f, 0.55f, 0.95f, 1}, {0.65f, 0.4f, 0.85f, 1});
    if (name == "loading_background")
        return backdrop({0.2f, 0.2f, 0.5f, 1}, {0.5f, 0.25f, 0.6f, 1});
    if (name == "background_top") return topBand();
    if (name == "popup_shade") return solid({0, 0, 0, 1});
    if (name == "popup_panel") return panel();
    // Deep enough for a white label to read at 4.5:1.
    if (name == "button_panel") {
        return pill(240, 90, {0.14f, 0.5f, 0.2f, 1}, {0.06f, 0.36f, 0.12f, 1}, WHITE);
    }
    if (name == "button_close") return closeButton();
    // The play button carries the level's name as its text.
    if (name == "button_play") {
        return pill(360, 120, {0.14f, 0.5f, 0.2f, 1}, {0.06f, 0.36f, 0.12f, 1}, WHITE);
    }
    if (name == "gold_coin") return goldCoin();
    if (name == "shape_cell") return shapeCell({0.3f, 0.65f, 0.85f, 1}, {0.12f, 0.35f, 0.55f, 1});
    if (name == "badge_notify") return notifyBadge();
    if (name == "victory_star") return victoryStar(true);
    if (name == "victory_star_empty") return victoryStar(false);
    // The icon functions are handed over uncalled and must keep the form of a canvas and a centre
    // point that discButton expects.
    if (name == "button_pause") return discButton(blueTop, blueBottom, paintPause);
    if (name == "button_map") return discButton(blueTop, blueBottom, paintMapPin);
    if (name == "button_setting")
        return discButton({0.7f, 0.7f, 0.8f, 1}, {0.4f, 0.4f, 0.55f, 1}, paintGear);
    if (name == "button_spin") return discButton(pinkTop, pinkBottom, paintWheel);
    if (name == "button_free_gold") return discButton(orangeTop, orangeBottom, paintCoinIcon);
    if (name == "button_noads") return discButton(pinkTop, pinkBottom, paintNoAds);
    if (name == "button_rate") return discButton(orangeTop, orangeBottom, paintStarIcon);
    if (name == "button_unlimited_time") return discButton(blueTop, blueBottom, paintClock);
    if (name == "toggle_music") return discButton(pinkTop, pinkBottom, paintNote);
    if (name == "toggle_sound") return discButton(blueTop, blueBottom, paintSpeaker);
    if (name == "toggle_vibrate") return discButton(orangeTop, orangeBottom, paintPhone);
    return std::nullopt;
}

}  // namespace tess::art
