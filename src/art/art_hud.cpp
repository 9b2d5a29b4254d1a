// Heads-up display art: the timer frame, the star bar, the booster buttons
// and their locks, the skip button, the gold bar, the combo timer bar and the
// loading bar. Pictures keep the aspect of the boxes the screens give them.
#include <algorithm>
#include <cmath>

#include "art/art_catalog.h"
#include "art/art_parts.h"

namespace tess::art {
namespace {

void paintMagnifier(PixelCanvas& c, Vec2 m) {
    c.fill([&](Vec2 p) { return shape::ring(p, {m.x - 10, m.y - 10}, 26, 7); }, WHITE);
    c.fill(
        [&](Vec2 p) {
            return shape::segment(p, {m.x + 10, m.y + 10}, {m.x + 34, m.y + 34}, 9);
        },
        WHITE);
}

void paintSwap(PixelCanvas& c, Vec2 m) {
    paintArrow(c, {m.x - 34, m.y + 26}, {m.x + 34, m.y - 26});
    paintArrow(c, {m.x + 34, m.y + 26}, {m.x - 34, m.y - 26});
}

void paintCircularArrows(PixelCanvas& c, Vec2 m) {
    // Two arcs of a ring with heads: "change the look".
    c.fill(
        [&](Vec2 p) {
            const float arc = shape::ring(p, m, 32, 6);
            return shape::intersect(arc, -std::abs(p.x - m.x - (p.y - m.y)) + 9);
        },
        WHITE);
    paintArrow(c, {m.x + 8, m.y - 38}, {m.x + 30, m.y - 24});
    paintArrow(c, {m.x - 8, m.y + 38}, {m.x - 30, m.y + 24});
}

void paintDefuse(PixelCanvas& c, Vec2 m) {
    // A bomb crossed by a pair of cutters' strokes.
    c.fill([&](Vec2 p) { return shape::circle(p, {m.x - 6, m.y + 8}, 26); }, INK);
    c.fill(
        [&](Vec2 p) {
            return shape::segment(p, {m.x + 10, m.y - 12}, {m.x + 22, m.y - 30}, 5);
        },
        INK);
    c.fill(
        [&](Vec2 p) {
            return shape::segment(p, {m.x - 40, m.y - 34}, {m.x + 36, m.y + 40}, 6);
        },
        WHITE);
}

void paintPadlock(PixelCanvas& c, Vec2 m) {
    const Color grey{0.35f, 0.35f, 0.4f, 1};
    c.fill(
        [&](Vec2 p) {
            return shape::intersect(shape::ring(p, {m.x, m.y - 8}, 20, 6), p.y - (m.y - 4));
        },
        grey);
    c.fill([&](Vec2 p) { return shape::roundedBox(p, {m.x, m.y + 16}, {28, 22}, 6); }, grey);
    c.fill([&](Vec2 p) { return shape::circle(p, {m.x, m.y + 14}, 5); }, {0.85f, 0.85f, 0.9f, 1});
}

SpriteArt lockedButton() {
    SpriteArt art;
    art.width = art.height = 160;
    art.paint = [](PixelCanvas& c) {
        paintDisc(c, {0.8f, 0.8f, 0.84f, 1}, {0.6f, 0.6f, 0.66f, 1});
        paintPadlock(c, c.centre());
    };
    return art;
}

SpriteArt skipButton() {
    SpriteArt art = pill(200, 90, {0.35f, 0.8f, 0.45f, 1}, {0.15f, 0.6f, 0.3f, 1}, WHITE);
    art.paint = [base = art.paint](PixelCanvas& c) {
        base(c);
        const Vec2 m = c.centre();
        for (float dx : {-22.0f, 14.0f}) {
            c.fill(
                [&](Vec2 p) {
                    return shape::segment(p, {m.x + dx - 10, m.y - 20}, {m.x + dx + 10, m.y}, 6);
                },
                WHITE);
            c.fill(
                [&](Vec2 p) {
                    return shape::segment(p, {m.x + dx + 10, m.y}, {m.x + dx - 10, m.y + 20}, 6);
                },
                WHITE);
        }
    };
    return art;
}

SpriteArt goldBar() {
    SpriteArt art = pill(360, 90, {0.25f, 0.2f, 0.45f, 0.9f}, {0.15f, 0.12f, 0.3f, 0.9f},
                         {0.95f, 0.8f, 0.3f, 1});
    art.paint = [base = art.paint](PixelCanvas& c) {
        base(c);
        paintCoin(c, {45, c.height() * 0.5f}, 32);
    };
    return art;
}

// A booster's count sits on it, white on deep red, clear of the button's white rim.
SpriteArt countBadge() {
    SpriteArt art;
    art.paint = [](PixelCanvas& c) {
        const Vec2 m = c.centre();
        c.fill([&](Vec2 p) { return shape::circle(p, m, 62); }, WHITE);
        c.paint([&](Vec2 p) { return shape::circle(p, m, 54); },
                [&](Vec2 p) {
                    const float t = std::clamp((p.y - m.y + 54) / 108, 0.0f, 1.0f);
                    return mix({0.85f, 0.16f, 0.2f, 1}, {0.62f, 0.06f, 0.12f, 1}, t);
                });
    };
    return art;
}

SpriteArt timeFrame() {
    SpriteArt art = pill(220, 90, {0.25f, 0.2f, 0.45f, 0.95f}, {0.12f, 0.1f, 0.3f, 0.95f},
                         {0.95f, 0.95f, 1.0f, 1});
    return art;
}

}  // namespace

std::optional<SpriteArt> findHudArt(std::string_view name) {
    if (name == "time_frame") return timeFrame();
    // Near-black under white words, whatever screen it floats over.
    if (name == "notice_toast") {
        return pill(640, 120, {0.16f, 0.14f, 0.24f, 0.96f}, {0.08f, 0.07f, 0.14f, 0.96f},
                    {0.95f, 0.95f, 1.0f, 1});
    }
    if (name == "star_bar_back" || name == "loading_bar_back") {
        return pill(600, 40, {0.15f, 0.12f, 0.3f, 0.9f}, {0.25f, 0.2f, 0.45f, 0.9f},
                    {0.95f, 0.95f, 1.0f, 1});
    }
    if (name == "star_bar_fill") {
        return pill(600, 40, {1.0f, 0.9f, 0.35f, 1}, {1.0f, 0.6f, 0.05f, 1}, {0.8f, 0.45f, 0, 1});
    }
    if (name == "loading_bar_fill") {
        return pill(600, 40, {0.5f, 0.95f, 0.5f, 1}, {0.15f, 0.7f, 0.3f, 1},
                    {0.1f, 0.45f, 0.2f, 1});
    }
    if (name == "combo_timer") {
        return pill(240, 20, {0.1f, 0.08f, 0.2f, 0.85f}, {0.2f, 0.15f, 0.35f, 0.85f}, WHITE);
    }
    // Dark enough under the banner's gold text on any sky.
    if (name == "combo_plate") {
        return pill(360, 100, {0.22f, 0.1f, 0.36f, 0.94f}, {0.1f, 0.04f, 0.2f, 0.94f},
                    {1.0f, 0.8f, 0.25f, 1});
    }
    if (name == "combo_progress") {
        return pill(240, 20, {1.0f, 0.5f, 0.8f, 1}, {0.85f, 0.15f, 0.5f, 1}, {0.6f, 0.1f, 0.4f, 1});
    }
    // The boosters keep apart for red-green colour-blind players too: a light
    // lilac against a deep blue, a light lime against an orange differ in
    // lightness where hue alone would not tell them apart.
    if (name == "booster_change") {
        return discButton({1.0f, 0.88f, 1.0f, 1}, {0.98f, 0.68f, 0.98f, 1}, paintCircularArrows);
    }
    if (name == "booster_search") {
        return discButton({0.12f, 0.28f, 0.9f, 1}, {0.02f, 0.06f, 0.45f, 1}, paintMagnifier);
    }
    if (name == "booster_swap") {
        return discButton({0.88f, 1.0f, 0.55f, 1}, {0.62f, 0.95f, 0.25f, 1}, paintSwap);
    }
    if (name == "booster_defuse") {
        return discButton({1.0f, 0.62f, 0.22f, 1}, {0.92f, 0.32f, 0.05f, 1}, paintDefuse);
    }
    if (name == "booster_locked") return lockedButton();
    if (name == "count_badge") return countBadge();
    if (name == "button_skip") return skipButton();
    if (name == "gold_bar") return goldBar();
    return std::nullopt;
}

}  // namespace tess::art
