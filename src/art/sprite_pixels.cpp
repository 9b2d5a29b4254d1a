/*
 * Looks a name up, paints its art or the placeholder on a canvas of the art's size, then inspects
 * the finished bytes for opacity.
 */
#include "art/sprite_pixels.h"

#include <string>

#include "art/art_catalog.h"
#include "engine/log.h"

namespace tess::art {

bool isOpaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) return false;
    }
    // An image with no pixels does not count as opaque.
    return !rgba.empty();
}

std::optional<Color> uniformColor(const std::vector<uint8_t>& rgba) {
    if (rgba.size() < 4) return std::nullopt;
    // Each byte is compared with the same channel of the first pixel, so a difference in alpha
    // alone also gives none.
    for (size_t i = 4; i < rgba.size(); ++i) {
        if (rgba[i] != rgba[i % 4]) return std::nullopt;
    }
    return Color{rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}

SpritePixels paintSprite(std::string_view name) {
    std::optional<SpriteArt> art = findArt(name);
    if (!art) {
        logLine("art: no look for sprite \"" + std::string(name) + "\", drawing a placeholder");
        art = placeholderArt();
    }
    PixelCanvas canvas(art->width, art->height);
    art->paint(canvas);
    SpritePixels pixels{canvas.rgba(), art->width, art->height, art->pivot, art->extent, false};
    // Judged from the painted bytes, so it has to follow the painting.
    pixels.opaque = isOpaque(pixels.rgba);
    return pixels;
}

}  // namespace tess::art
