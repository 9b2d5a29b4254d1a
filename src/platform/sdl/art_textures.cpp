#include "platform/sdl/art_textures.h"

#include "art/sprite_pixels.h"
#include "engine/log.h"

namespace tess::sdl {

TexturePtr uploadRgba(SDL_Renderer* renderer, const void* pixels, int width, int height) {
    TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         width, height));
    if (!texture) {
        logWarning(std::string("texture: ") + SDL_GetError());
        return texture;
    }
    SDL_UpdateTexture(texture.get(), nullptr, pixels, width * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

const art::Picture& ArtTextures::get(std::string_view name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) it = textures_.emplace(std::string(name), build(name)).first;
    return it->second.view;
}

ArtTextures::Stored ArtTextures::build(std::string_view name) const {
    const art::SpritePixels art = art::paintSprite(name);
    Stored stored{uploadRgba(renderer_, art.rgba.data(), art.width, art.height), {}};
    stored.view = {stored.texture.get(), art.width, art.height, art.pivot, art.extent, art.opaque};
    return stored;
}

}  // namespace tess::sdl
