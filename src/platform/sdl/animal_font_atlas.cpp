/*
 * Renders the animals of the pool in two passes: the first draws each glyph and finds the largest
 * width and height, the second copies the glyphs into a sheet of cells of that size. The sheet is
 * then packed into the atlas bytes. A failure to open the font, render a glyph or create the sheet
 * ends the work with a message and no atlas.
 */
#include "platform/sdl/animal_font_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "art/animal_themes.h"
#include "art/animal_tokens.h"
#include "platform/sdl/sdl_handles.h"

namespace tess::sdl {

std::optional<art::AnimalAtlas> renderAnimalAtlas(const std::string& fontPath, std::string& error) {
    FontPtr font(TTF_OpenFont(fontPath.c_str(), EMOJI_FONT_SIZE));
    if (!font) {
        error = "cannot open " + fontPath + " (" + TTF_GetError() + ")";
        return std::nullopt;
    }
    const auto pool = art::animalPool();
    std::vector<SurfacePtr> glyphs;
    // Starting at 1 keeps the cell size positive whatever the glyphs measure.
    int cellW = 1, cellH = 1;
    for (std::string_view animal : pool) {
        // Only the blended mode keeps the colour of a colour bitmap font.
        const std::string text(animal);
        SurfacePtr glyph(TTF_RenderUTF8_Blended(font.get(), text.c_str(), {255, 255, 255, 255}));
        if (!glyph) {
            error = "cannot render an animal (" + std::string(TTF_GetError()) + ")";
            return std::nullopt;
        }
        cellW = std::max(cellW, glyph->w);
        cellH = std::max(cellH, glyph->h);
        glyphs.push_back(std::move(glyph));
    }
    constexpr int columns = art::ANIMAL_SHEET_COLUMNS;
    // Rounds up so that a partly filled last row still gets its space: with 10 columns, 21 animals
    // would need (21 + 9) / 10 = 3 rows.
    const int rows = (static_cast<int>(pool.size()) + columns - 1) / columns;
    SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, cellW * columns, cellH * rows, 32,
                                                    SDL_PIXELFORMAT_RGBA32));
    if (!sheet) {
        error = std::string("no atlas surface (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    // Clears to transparent, which is what remains around glyphs smaller than their cell.
    SDL_FillRect(sheet.get(), nullptr, 0);
    art::AnimalAtlas atlas;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        SDL_Surface* glyph = glyphs[i].get();
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // Glyphs are centred in equal cells so every animal scales alike.
        SDL_Rect target{col * cellW + (cellW - glyph->w) / 2, row * cellH + (cellH - glyph->h) / 2,
                        glyph->w, glyph->h};
        // Without blending the copy carries the glyph's colour and alpha over unchanged; blending
        // onto the transparent sheet would alter its soft edges.
        SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(glyph, nullptr, sheet.get(), &target);
        // Cells are added in pool order, so a pool index is also the index of its cell.
        atlas.cells.push_back({col * cellW, row * cellH, cellW, cellH});
    }
    atlas.width = sheet->w;
    atlas.height = sheet->h;
    atlas.rgba.resize(static_cast<size_t>(sheet->w) * sheet->h * 4);
    const auto* pixels = static_cast<const uint8_t*>(sheet->pixels);
    for (int y = 0; y < sheet->h; ++y) {
        // Copied row by row because a surface's pitch may exceed width * 4, while the atlas bytes
        // have no padding between rows.
        std::memcpy(atlas.rgba.data() + static_cast<size_t>(y) * sheet->w * 4,
                    pixels + static_cast<size_t>(y) * sheet->pitch,
                    static_cast<size_t>(sheet->w) * 4);
    }
    return atlas;
}

}  // namespace tess::sdl
