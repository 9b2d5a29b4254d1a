// Text textures: each (text, pixel size, wrap width) is rendered once with
// the text font and reused while it is drawn; entries not drawn for a while
// are dropped, so a ticking timer does not pile up textures. Without the font
// texts are drawn from the baked glyphs, as the browser draws them, and
// without those as placeholder bars; each step down is logged in one line.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "art/text_rasterizer.h"
#include "platform/sdl/sdl_handles.h"

namespace tess::sdl {

struct TextTexture {
    SDL_Texture* texture = nullptr;  // owned by the cache; none for an empty text
    int width = 0;
    int height = 0;
};

class TextCache {
  public:
    // An empty `bakedGlyphs` leaves placeholder bars behind the font.
    TextCache(SDL_Renderer* renderer, std::string fontPath, std::filesystem::path bakedGlyphs);

    // None when neither the font nor the baked glyphs can be read.
    const TextTexture* get(std::string_view text, int pixelSize, int wrapWidth);
    // Drops what has not been drawn for a while; call once a frame.
    void endFrame();
    bool hasFont() const { return fontAvailable_; }
    bool fromBakedGlyphs() const { return baked_.has_value(); }

  private:
    struct Key {
        int pixelSize;
        int wrapWidth;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    struct Entry {
        TexturePtr texture;
        TextTexture view;
        uint64_t lastUsed = 0;
    };
    TTF_Font* font(int pixelSize);
    Entry render(std::string_view text, int pixelSize, int wrapWidth);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::filesystem::path bakedGlyphs_;
    bool fontAvailable_ = true;
    std::optional<art::TextRasterizer> baked_;
    uint64_t frame_ = 0;
    std::map<int, FontPtr> fonts_;
    std::map<Key, std::map<std::string, Entry, std::less<>>> entries_;
};

}  // namespace tess::sdl
