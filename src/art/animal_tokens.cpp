/*
 * Paints one token per pool animal on a canvas of its own, copies it into a shared grid sheet and
 * records its cell, so cell i belongs to pool index i.
 */
#include "art/animal_tokens.h"

#include <cmath>

#include "art/animal_themes.h"

namespace tess::art {
namespace {

constexpr int TOKEN_SIZE = 96;

}  // namespace

AnimalSheet paintAnimalTokens() {
    const int count = static_cast<int>(animalPool().size());
    // Rounds up so a part-filled last row still fits: with 12 columns, 25 animals give 36 / 12 = 3
    // rows.
    const int rows = (count + ANIMAL_SHEET_COLUMNS - 1) / ANIMAL_SHEET_COLUMNS;
    AnimalSheet sheet{PixelCanvas(TOKEN_SIZE * ANIMAL_SHEET_COLUMNS, TOKEN_SIZE * rows), {}};
    for (int i = 0; i < count; ++i) {
        const int x = (i % ANIMAL_SHEET_COLUMNS) * TOKEN_SIZE;
        const int y = (i / ANIMAL_SHEET_COLUMNS) * TOKEN_SIZE;
        PixelCanvas token(TOKEN_SIZE, TOKEN_SIZE);
        const Vec2 m = token.centre();
        // Hue and inner mark together tell the animals apart.
        const float hue = static_cast<float>(i) * 0.61803f;
        // Each sine is moved from -1..1 to 0..1; the three channels run a third of a turn apart.
        const Color colour{0.5f + 0.5f * std::sin(6.283f * hue),
                           0.5f + 0.5f * std::sin(6.283f * (hue + 0.33f)),
                           0.5f + 0.5f * std::sin(6.283f * (hue + 0.67f)), 1};
        token.fill([&](Vec2 p) { return shape::circle(p, m, 40); }, colour);
        // Cycles through 3 to 7 points, so index 5 has three again.
        const int points = 3 + i % 5;
        token.fill([&](Vec2 p) { return shape::star(p, m, 26, 12, points); }, {1, 1, 1, 0.9f});
        sheet.pixels.place(token, x, y);
        sheet.cells.push_back({x, y, TOKEN_SIZE, TOKEN_SIZE});
    }
    return sheet;
}

}  // namespace tess::art
