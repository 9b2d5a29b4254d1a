// Drawn stand-ins for the animal emoji, used when no emoji atlas can be had:
// each animal a token of its own colour and shape, so the board stays playable.
#pragma once

#include <vector>

#include "art/pixel_canvas.h"
#include "art/screen_layout.h"

namespace tess::art {

struct AnimalSheet {
    PixelCanvas pixels;
    std::vector<PixelRect> cells;  // one per pool index
};

inline constexpr int ANIMAL_SHEET_COLUMNS = 12;

AnimalSheet paintAnimalTokens();

}  // namespace tess::art
