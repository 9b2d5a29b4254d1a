/*
 * Keeps copies of textures already scaled, and if asked turned, to the size they are drawn at,
 * keyed by source texture, source rectangle, size and turn. `get` answers from the map or builds
 * the copy: `scale` renders it upright, and `turned` reads an upright copy back and moves its
 * pixels. A copy is stamped with the current frame number when asked for, and `dropOldest` goes by
 * those stamps to hold the byte total within the budget. The cache owns the textures, so a pointer
 * from `get` may be gone after a later `get` or `forget`.
 */
#include "platform/sdl/scaled_textures.h"

#include <algorithm>
#include <vector>

namespace tess::sdl {

SDL_Texture* ScaledTextures::get(SDL_Texture* texture, const SDL_Rect* source, int width,
                                 int height, Turn turn) {
    // One copy may take a quarter of the budget, 8 MiB at four bytes a pixel: 1920x1080 needs
    // 8,294,400 bytes and fits, 2560x1440 is refused.
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (width <= 0 || height <= 0 || bytes > MAX_BYTES / 4) return nullptr;
    SDL_Rect whole{0, 0, 0, 0};
    if (!source) {
        SDL_QueryTexture(texture, nullptr, nullptr, &whole.w, &whole.h);
        source = &whole;
    }
    const Key key{texture, source->x, source->y, source->w, source->h, width, height, turn};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        TexturePtr scaled;
        // A turned copy starts from the upright one, which the inner call caches as its own entry,
        // so other turns of the same picture reuse it.
        if (turn == Turn{}) {
            scaled = scale(texture, source, width, height);
        } else if (SDL_Texture* upright = get(texture, source, width, height)) {
            scaled = turned(upright, width, height, turn);
        }
        // A failed copy is not remembered, so the next call tries again. Room is made before the
        // new entry goes in, so it cannot be the one dropped.
        if (!scaled) return nullptr;
        while (!entries_.empty() && bytes_ + bytes > MAX_BYTES) dropOldest();
        it = entries_.emplace(key, Entry{std::move(scaled), bytes, 0}).first;
        bytes_ += bytes;
    }
    it->second.lastUsed = frame_;
    return it->second.scaled.get();
}

void ScaledTextures::forget(SDL_Texture* texture) {
    // Turned copies carry the original texture in their key, not the upright copy, so one pass
    // finds them too.
    std::erase_if(entries_, [&](const auto& entry) {
        if (entry.first.texture != texture) return false;
        bytes_ -= entry.second.bytes;
        return true;
    });
}

TexturePtr ScaledTextures::scale(SDL_Texture* texture, const SDL_Rect* source, int width,
                                 int height) const {
    TexturePtr target(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, width, height));
    if (!target) return target;
    // Tint, alpha and blend mode may just have been set by the caller for its own drawing, so they
    // are saved here and put back after the copy, as is the render target.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    Uint8 r, g, b, a;
    SDL_BlendMode blend;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);
    // Copied as it is, alpha included; tint and blending apply when it is drawn.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, target.get());
    SDL_RenderCopy(renderer_, texture, source, nullptr);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureBlendMode(target.get(), SDL_BLENDMODE_BLEND);
    return target;
}

TexturePtr ScaledTextures::turned(SDL_Texture* upright, int width, int height, Turn turn) const {
    // Read back and moved pixel by pixel: exact, where the renderer's own
    // rotation resamples.
    std::vector<Uint32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, upright);
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          pixels.data(), width * 4);
    SDL_SetRenderTarget(renderer_, previous);
    if (read != 0) return nullptr;
    const bool sideways = turn.quarters % 2 != 0;
    const int outWidth = sideways ? height : width;
    const int outHeight = sideways ? width : height;
    std::vector<Uint32> out(pixels.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int fx = (turn.flip & SDL_FLIP_HORIZONTAL) ? width - 1 - x : x;
            const int fy = (turn.flip & SDL_FLIP_VERTICAL) ? height - 1 - y : y;
            int tx = fx, ty = fy;
            switch (turn.quarters) {
                case 1:
                    // In a 3x2 picture, one quarter turn sends the top left pixel (0, 0) to (1,
                    // 0), the top right corner of the 2x3 result.
                    tx = height - 1 - fy, ty = fx;
                    break;
                case 2:
                    tx = width - 1 - fx, ty = height - 1 - fy;
                    break;
                case 3:
                    tx = fy, ty = width - 1 - fx;
                    break;
                default:
                    break;
            }
            out[static_cast<size_t>(ty) * outWidth + tx] =
                pixels[static_cast<size_t>(y) * width + x];
        }
    }
    TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, outWidth, outHeight));
    if (!texture) return texture;
    SDL_UpdateTexture(texture.get(), nullptr, out.data(), outWidth * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

void ScaledTextures::dropOldest() {
    // Copies last used in the same frame tie, and the first in key order goes.
    const auto oldest = std::min_element(
        entries_.begin(), entries_.end(),
        [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    if (oldest == entries_.end()) return;
    bytes_ -= oldest->second.bytes;
    entries_.erase(oldest);
}

}  // namespace tess::sdl
