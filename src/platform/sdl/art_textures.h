// Textures of the code-drawn art, painted and uploaded the first time a name
// is drawn and kept for the life of the renderer. A name without art gets the
// placeholder, with one log line per name.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <string_view>

#include "engine/vec.h"
#include "platform/sdl/sdl_handles.h"

namespace tess::sdl {

struct ArtTexture {
    SDL_Texture* texture = nullptr;  // owned by the cache
    int width = 0;
    int height = 0;
    Vec2 pivot{0.5f, 0.5f};
    float extent = 1.0f;
};

class ArtTextures {
  public:
    explicit ArtTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

    const ArtTexture& get(std::string_view name);

  private:
    struct Stored {
        TexturePtr texture;
        ArtTexture view;
    };
    Stored build(std::string_view name) const;

    SDL_Renderer* renderer_;
    std::map<std::string, Stored, std::less<>> textures_;
};

// Uploads straight-alpha RGBA bytes as a blended, linearly filtered texture.
TexturePtr uploadRgba(SDL_Renderer* renderer, const void* pixels, int width, int height);

}  // namespace tess::sdl
