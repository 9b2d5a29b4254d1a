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
    stored.view = {stored.texture.get(), art->width, art->height, art->pivot, art->extent};
    return stored;
}

}  // namespace tess::sdl
