// Big pictures pre-scaled for the software renderer. That renderer scales a
// blended copy through a fresh, cleared surface every time; a background or a
// panel drawn at the same size frame after frame is scaled once into a texture
// of that size and then copied 1:1. Pictures whose size animates get a copy
// per size they pass through, so the cache keeps to a memory budget and drops
// the least recently drawn first. A picture turned by right angles or flipped
// (a path's segments) gets a copy turned so as well: the renderer's rotating
// copy goes through temporary surfaces at every call.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>

#include "platform/sdl/sdl_handles.h"

namespace tess::sdl {

// Quarter turns clockwise, after the flips.
struct Turn {
    int quarters = 0;  // 0 to 3
    int flip = SDL_FLIP_NONE;
    friend auto operator<=>(const Turn&, const Turn&) = default;
};

class ScaledTextures {
  public:
    static constexpr size_t MAX_BYTES = 32u << 20;

    explicit ScaledTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

    // `source` (all of `texture` when none) scaled to width x height, then
    // turned, or none when it is too big to keep or cannot be made.
    SDL_Texture* get(SDL_Texture* texture, const SDL_Rect* source, int width, int height,
                     Turn turn = {});
    void endFrame() { ++frame_; }
    // Drops the copies made from `texture`, which is about to go: a texture
    // made later may get its address.
    void forget(SDL_Texture* texture);

  private:
    struct Key {
        SDL_Texture* texture;
        int x, y, w, h;  // the source rectangle
        int width, height;
        Turn turn;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    struct Entry {
        TexturePtr scaled;
        size_t bytes = 0;
        uint64_t lastUsed = 0;
    };
    TexturePtr scale(SDL_Texture* texture, const SDL_Rect* source, int width, int height) const;
    TexturePtr turned(SDL_Texture* upright, int width, int height, Turn turn) const;
    void dropOldest();

    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace tess::sdl
