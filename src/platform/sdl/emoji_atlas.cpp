#include "platform/sdl/emoji_atlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "platform/sdl/animal_themes.h"
#include "platform/sdl/art_textures.h"
#include "platform/sdl/pixel_canvas.h"

namespace tess::sdl {
namespace {

constexpr int ATLAS_COLUMNS = 12;
constexpr int TOKEN_SIZE = 96;

}  // namespace

EmojiAtlas::EmojiAtlas(SDL_Renderer* renderer, const std::string& fontPath) {
    fromFont_ = renderFromFont(renderer, fontPath);
    if (!fromFont_) renderTokens(renderer);
}

const SDL_Rect& EmojiAtlas::cell(int poolIndex) const {
    const bool inRange = poolIndex >= 0 && poolIndex < static_cast<int>(cells_.size());
    return cells_[inRange ? static_cast<size_t>(poolIndex) : 0];
}

bool EmojiAtlas::renderFromFont(SDL_Renderer* renderer, const std::string& fontPath) {
    FontPtr font(TTF_OpenFont(fontPath.c_str(), EMOJI_FONT_SIZE));
    if (!font) {
        logLine("emoji: cannot open " + fontPath + " (" + TTF_GetError() +
                "), drawing animal tokens instead");
        return false;
    }
    const auto pool = animalPool();
    std::vector<SurfacePtr> glyphs;
    int cellW = 1, cellH = 1;
    for (std::string_view animal : pool) {
        // Only the blended mode keeps the colour of a colour bitmap font.
        const std::string text(animal);
        SurfacePtr glyph(TTF_RenderUTF8_Blended(font.get(), text.c_str(), {255, 255, 255, 255}));
        if (!glyph) {
            logLine("emoji: cannot render an animal (" + std::string(TTF_GetError()) + ")");
            return false;
        }
        cellW = std::max(cellW, glyph->w);
        cellH = std::max(cellH, glyph->h);
        glyphs.push_back(std::move(glyph));
    }
    const int rows = (static_cast<int>(pool.size()) + ATLAS_COLUMNS - 1) / ATLAS_COLUMNS;
    SurfacePtr atlas(SDL_CreateRGBSurfaceWithFormat(0, cellW * ATLAS_COLUMNS, cellH * rows, 32,
                                                    SDL_PIXELFORMAT_RGBA32));
    if (!atlas) return false;
    SDL_FillRect(atlas.get(), nullptr, 0);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        SDL_Surface* glyph = glyphs[i].get();
        const int col = static_cast<int>(i) % ATLAS_COLUMNS;
        const int row = static_cast<int>(i) / ATLAS_COLUMNS;
        // Glyphs are centred in equal cells so every animal scales alike.
        SDL_Rect target{col * cellW + (cellW - glyph->w) / 2, row * cellH + (cellH - glyph->h) / 2,
                        glyph->w, glyph->h};
        SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(glyph, nullptr, atlas.get(), &target);
        cells_.push_back({col * cellW, row * cellH, cellW, cellH});
    }
    texture_.reset(SDL_CreateTextureFromSurface(renderer, atlas.get()));
    if (!texture_) return false;
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
    return true;
}

void EmojiAtlas::renderTokens(SDL_Renderer* renderer) {
    const int count = static_cast<int>(animalPool().size());
    const int rows = (count + ATLAS_COLUMNS - 1) / ATLAS_COLUMNS;
    PixelCanvas canvas(TOKEN_SIZE * ATLAS_COLUMNS, TOKEN_SIZE * rows);
    cells_.clear();
    for (int i = 0; i < count; ++i) {
        const int x = (i % ATLAS_COLUMNS) * TOKEN_SIZE;
        const int y = (i / ATLAS_COLUMNS) * TOKEN_SIZE;
        PixelCanvas token(TOKEN_SIZE, TOKEN_SIZE);
        const Vec2 m = token.centre();
        // Hue and inner mark together tell the animals apart.
        const float hue = static_cast<float>(i) * 0.61803f;
        const Color colour{0.5f + 0.5f * std::sin(6.283f * hue),
                           0.5f + 0.5f * std::sin(6.283f * (hue + 0.33f)),
                           0.5f + 0.5f * std::sin(6.283f * (hue + 0.67f)), 1};
        token.fill([&](Vec2 p) { return shape::circle(p, m, 40); }, colour);
        const int points = 3 + i % 5;
        token.fill([&](Vec2 p) { return shape::star(p, m, 26, 12, points); }, {1, 1, 1, 0.9f});
        canvas.place(token, x, y);
        cells_.push_back({x, y, TOKEN_SIZE, TOKEN_SIZE});
    }
    texture_ = uploadRgba(renderer, canvas.rgba().data(), canvas.width(), canvas.height());
}

}  // namespace tess::sdl
