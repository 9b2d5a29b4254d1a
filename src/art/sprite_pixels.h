// A sprite name's art painted into RGBA bytes, with what a back end needs to
// place and blend it. A name without art gets the placeholder, with one log
// line each time it is painted (back ends paint a name once and keep it).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/drawables.h"
#include "engine/vec.h"

namespace tess::art {

struct SpritePixels {
    std::vector<uint8_t> rgba;  // straight alpha, rows top to bottom
    int width = 0;
    int height = 0;
    Vec2 pivot{0.5f, 0.5f};
    float extent = 1.0f;
    bool opaque = false;  // every pixel fully covered: copied without blending
};

SpritePixels paintSprite(std::string_view name);

// Whether RGBA bytes have no transparent or translucent pixel.
bool isOpaque(const std::vector<uint8_t>& rgba);
// The one colour of RGBA bytes whose pixels are all alike, or none.
std::optional<Color> uniformColor(const std::vector<uint8_t>& rgba);

}  // namespace tess::art
