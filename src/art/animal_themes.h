// Which emoji animal and which tile face a tile shows: every theme is twenty
// different animals out of the pool, with a face colour and shape of its own.
// Consecutive themes share no animal, so a theme change is plain to see.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/drawables.h"

namespace tess::art {

inline constexpr int ANIMALS_PER_THEME = 20;

// UTF-8 text of each animal of the pool, all of them distinct.
std::span<const std::string_view> animalPool();

// Pool index of animal kind 0..19 of a theme. Themes beyond the table wrap around.
int themeAnimal(int theme, int kind);
int themeCount();

struct TileFaceStyle {
    Color top;
    Color bottom;
    Color rim;
    float cornerRadius;  // share of the tile's half size: 0 square, 1 round
};
TileFaceStyle themeFaceStyle(int theme);

// The number after a prefix: "theme7" with "theme" gives 7, "animal07" with
// "animal" gives 7. None when the name does not fit.
std::optional<int> numberAfter(std::string_view name, std::string_view prefix);

}  // namespace tess::art
