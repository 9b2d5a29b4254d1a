#include "platform/sdl/art_textures.h"

#include "engine/log.h"
#include "platform/sdl/art_catalog.h"

namespace tess::sdl {

TexturePtr uploadRgba(SDL_Renderer* renderer, const void* pixels, int width, int height) {
    TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         width, height));
    if (!texture) {
        logLine(std::string("texture: ") + SDL_GetError());
        return texture;
    }
    SDL_UpdateTexture(texture.get(), nullptr, pixels, width * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

bool isOpaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) return false;
    }
    return !rgba.empty();
}

std::optional<Color> uniformColor(const std::vector<uint8_t>& rgba) {
    if (rgba.size() < 4) return std::nullopt;
    for (size_t i = 4; i < rgba.size(); ++i) {
        if (rgba[i] != rgba[i % 4]) return std::nullopt;
    }
    return Color{rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}

const ArtTexture& ArtTextures::get(std::string_view name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(std::string(name), build(name)).first;
    return it->second.view;
}

ArtTextures::Stored ArtTextures::build(std::string_view name) const {
    std::optional<SpriteArt> art = findArt(name);
    if (!art) {
        logLine("art: no look for sprite \"" + std::string(name) + "\", drawing a placeholder");
        art = placeholderArt();
    }
    PixelCanvas canvas(art->width, art->height);
    art->paint(canvas);
    Stored stored{uploadRgba(renderer_, canvas.rgba().data(), art->width, art->height), {}};
    stored.view = {stored.texture.get(), art->width,  art->height,
                   art->pivot,           art->extent, isOpaque(canvas.rgba())};
    return stored;
}

}  // namespace tess::sdl
