#include "platform/sdl/text_cache.h"

#include <SDL_ttf.h>

#include "engine/log.h"

namespace tess::sdl {
namespace {

// Frames an entry may go undrawn before it is dropped, and how often to look.
constexpr uint64_t UNUSED_FRAMES = 240;
constexpr uint64_t SWEEP_INTERVAL = 120;

// A wrapped text is rendered as wide as its wrap width, and a banner asks for
// a huge one to keep to one line: every frame would blend thousands of empty
// columns. A text that fits on one line is wrapped at its own width instead,
// the difference kept even or odd so it stays centred on the same pixels.
int fittedWrap(TTF_Font* font, const std::string& text, int wrapWidth) {
    int width = 0, height = 0;
    if (text.find('\n') != std::string::npos ||
        TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0 || width <= 0 ||
        width >= wrapWidth) {
        return wrapWidth;
    }
    return width + (wrapWidth - width) % 2;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {}

TTF_Font* TextCache::font(int pixelSize) {
    if (!fontAvailable_) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second.get();
    FontPtr opened(TTF_OpenFont(fontPath_.c_str(), pixelSize));
    if (!opened) {
        logWarning("text: cannot open " + fontPath_ + " (" + TTF_GetError() +
                   "), drawing placeholder bars for texts");
        fontAvailable_ = false;
        return nullptr;
    }
    // Every text is centred in its box, its wrapped lines too.
    TTF_SetFontWrappedAlign(opened.get(), TTF_WRAPPED_ALIGN_CENTER);
    return fonts_.emplace(pixelSize, std::move(opened)).first->second.get();
}

TextCache::Entry TextCache::render(std::string_view text, int pixelSize, int wrapWidth) {
    Entry entry;
    TTF_Font* f = font(pixelSize);
    if (!f || text.empty()) return entry;
    const std::string copy(text);
    // Rendered white; the label's colour is applied as a colour modulation.
    SurfacePtr surface(
        TTF_RenderUTF8_Blended_Wrapped(f, copy.c_str(), {255, 255, 255, 255},
                                       static_cast<Uint32>(fittedWrap(f, copy, wrapWidth))));
    if (!surface) return entry;
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!entry.texture) return entry;
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.view = {entry.texture.get(), surface->w, surface->h};
    return entry;
}

const TextTexture* TextCache::get(std::string_view text, int pixelSize, int wrapWidth) {
    if (!fontAvailable_) return nullptr;
    auto& bySize = entries_[Key{pixelSize, wrapWidth}];
    auto it = bySize.find(text);
    if (it == bySize.end()) {
        Entry entry = render(text, pixelSize, wrapWidth);
        if (!fontAvailable_) return nullptr;
        it = bySize.emplace(std::string(text), std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return &it->second.view;
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % SWEEP_INTERVAL != 0) return;
    for (auto& [key, bySize] : entries_) {
        std::erase_if(bySize, [this](const auto& item) {
            return frame_ - item.second.lastUsed > UNUSED_FRAMES;
        });
    }
}

}  // namespace tess::sdl
