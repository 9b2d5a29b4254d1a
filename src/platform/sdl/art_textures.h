// Textures of the code-drawn art, painted by the shared painter and uploaded
// the first time a name is drawn, kept for the life of the renderer.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <string_view>

#include "art/scene_painter.h"
#include "platform/sdl/sdl_handles.h"

namespace tess::sdl {

class ArtTextures {
  public:
    explicit ArtTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

    const art::Picture& get(std::string_view name);

  private:
    struct Stored {
        TexturePtr texture;
        art::Picture view;
    };
    Stored build(std::string_view name) const;

    SDL_Renderer* renderer_;
    std::map<std::string, Stored, std::less<>> textures_;
};

// Uploads straight-alpha RGBA bytes as a blended, linearly filtered texture.
TexturePtr uploadRgba(SDL_Renderer* renderer, const void* pixels, int width, int height);

}  // namespace tess::sdl
