#include "platform/sdl/emoji_atlas.h"

#include "art/animal_tokens.h"
#include "engine/log.h"
#include "platform/sdl/animal_font_atlas.h"
#include "platform/sdl/art_textures.h"

namespace tess::sdl {

EmojiAtlas::EmojiAtlas(SDL_Renderer* renderer, const std::string& fontPath) {
    fromFont_ = renderFromFont(renderer, fontPath);
    if (!fromFont_) renderTokens(renderer);
}

const SDL_Rect& EmojiAtlas::cell(int poolIndex) const {
    const bool inRange = poolIndex >= 0 && poolIndex < static_cast<int>(cells_.size());
    return cells_[inRange ? static_cast<size_t>(poolIndex) : 0];
}

bool EmojiAtlas::renderFromFont(SDL_Renderer* renderer, const std::string& fontPath) {
    std::string error;
    const std::optional<art::AnimalAtlas> atlas = renderAnimalAtlas(fontPath, error);
    if (!atlas) {
        logWarning("emoji: " + error + ", drawing animal tokens instead");
        return false;
    }
    texture_ = uploadRgba(renderer, atlas->rgba.data(), atlas->width, atlas->height);
    if (!texture_) return false;
    for (const art::PixelRect& cell : atlas->cells)
        cells_.push_back({cell.x, cell.y, cell.w, cell.h});
    return true;
}

void EmojiAtlas::renderTokens(SDL_Renderer* renderer) {
    const art::AnimalSheet sheet = art::paintAnimalTokens();
    cells_.clear();
    for (const art::PixelRect& cell : sheet.cells)
        cells_.push_back({cell.x, cell.y, cell.w, cell.h});
    texture_ = uploadRgba(renderer, sheet.pixels.rgba().data(), sheet.pixels.width(),
                          sheet.pixels.height());
}

}  // namespace tess::sdl
