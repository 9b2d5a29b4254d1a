// The animal emoji, rendered once from the colour emoji font (a bitmap font
// with one strike, so it is opened at that size and scaled as a texture) into
// one atlas texture. Without the font each animal becomes a drawn token of its
// own colour and shape, so the board stays playable, and one line is logged.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace tess::sdl {

class EmojiAtlas {
  public:
    EmojiAtlas(SDL_Renderer* renderer, const std::string& fontPath);

    SDL_Texture* texture() const { return texture_.get(); }
    // The atlas cell of a pool index; an index out of range gets cell 0.
    const SDL_Rect& cell(int poolIndex) const;
    bool fromFont() const { return fromFont_; }

  private:
    bool renderFromFont(SDL_Renderer* renderer, const std::string& fontPath);
    void renderTokens(SDL_Renderer* renderer);

    TexturePtr texture_;
    std::vector<SDL_Rect> cells_;
    bool fromFont_ = false;
};

}  // namespace tess::sdl
