// The animal emoji atlas baked at build time from the colour emoji font, so
// every back end shows the same animals without rendering the font itself.
// The file: "TSAA", then little-endian u32 width, height and cell count, each
// cell as u32 x, y, w, h, then width × height straight-alpha RGBA pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "art/screen_layout.h"

namespace tess::art {

struct AnimalAtlas {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::vector<PixelRect> cells;  // one per animal of the pool, in pool order
};

// None, with the reason in `error`, for a missing, short or inconsistent file,
// or one that does not hold exactly the animals of the pool.
std::optional<AnimalAtlas> readAnimalAtlas(const std::filesystem::path& file, std::string& error);
bool writeAnimalAtlas(const std::filesystem::path& file, const AnimalAtlas& atlas);

// The drawn tokens as an atlas: what is shown when no baked atlas can be read.
AnimalAtlas animalTokenAtlas();

}  // namespace tess::art
