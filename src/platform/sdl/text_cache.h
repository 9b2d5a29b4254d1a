// Text textures: each (text, pixel size, wrap width) is rendered once with
// the text font and reused while it is drawn; entries not drawn for a while
// are dropped, so a ticking timer does not pile up textures. Without the font
// texts are drawn as placeholder bars and one line is logged.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_handles.h"

namespace tess::sdl {

struct TextTexture {
    SDL_Texture* texture = nullptr;  // owned by the cache; none for an empty text
    int width = 0;
    int height = 0;
};

class TextCache {
  public:
    TextCache(SDL_Renderer* renderer, std::string fontPath);

    // None when the font is missing.
    const TextTexture* get(std::string_view text, int pixelSize, int wrapWidth);
    // Drops what has not been drawn for a while; call once a frame.
    void endFrame();
    bool hasFont() const { return fontAvailable_; }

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
    bool fontAvailable_ = true;
    uint64_t frame_ = 0;
    std::map<int, FontPtr> fonts_;
    std::map<Key, std::map<std::string, Entry, std::less<>>> entries_;
};

}  // namespace tess::sdl
