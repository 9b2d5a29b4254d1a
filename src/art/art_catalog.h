// The game's art, drawn by code: every sprite name the scenes use maps to a
// painter that fills a canvas once. Names without art get the placeholder.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "art/pixel_canvas.h"
#include "engine/vec.h"

namespace tess::art {

struct SpriteArt {
    int width = 128;
    int height = 128;
    // The point of the picture placed at the object's position, as shares of
    // its width from the left and its height from the top.
    Vec2 pivot{0.5f, 0.5f};
    // Drawn size relative to the drawable's size (glows spill over their tile).
    float extent = 1.0f;
    std::function<void(PixelCanvas&)> paint;
};

std::optional<SpriteArt> findArt(std::string_view name);
// A magenta and black box with a question mark: visible, never mistaken for art.
SpriteArt placeholderArt();

// The groups of the catalogue, one file each.
std::optional<SpriteArt> findTileArt(std::string_view name);
std::optional<SpriteArt> findPathArt(std::string_view name);
std::optional<SpriteArt> findHudArt(std::string_view name);
std::optional<SpriteArt> findEffectArt(std::string_view name);
std::optional<SpriteArt> findScreenArt(std::string_view name);
std::optional<SpriteArt> findRewardArt(std::string_view name);
std::optional<SpriteArt> findMapArt(std::string_view name);
std::optional<SpriteArt> findOfferArt(std::string_view name);

}  // namespace tess::art
