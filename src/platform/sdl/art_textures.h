// Textures of the code-drawn art, painted and uploaded the first time a name
// is drawn and kept for the life of the renderer. A name without art gets the
// placeholder, with one log line per name.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/drawables.h"
#include "engine/vec.h"
#include "platform/sdl/sdl_handles.h"

namespace tess::sdl {

struct ArtTexture {
    SDL_Texture* texture = nullptr;  // owned by the cache
    int width = 0;
    int height = 0;
    Vec2 pivot{0.5f, 0.5f};
    float extent = 1.0f;
    bool opaque = false;  // every pixel fully covered: copied without blending
    // Every pixel the same colour (shades, overlays): drawn as a filled
    // rectangle, which the software renderer blends far faster than a copy.
    std::optional<Color> uniform{};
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
// Whether RGBA bytes have no transparent or translucent pixel.
bool isOpaque(const std::vector<uint8_t>& rgba);
// The one colour of RGBA bytes whose pixels are all alike, or none.
std::optional<Color> uniformColor(const std::vector<uint8_t>& rgba);

}  // namespace tess::sdl
