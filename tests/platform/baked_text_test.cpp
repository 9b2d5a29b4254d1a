// The browser's texts, drawn from the baked glyphs, against what the
// desktop's font library draws for the same text, size and wrap width.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "art/glyph_outlines.h"
#include "art/text_rasterizer.h"
#include "platform/sdl/text_cache.h"

namespace tess::art {
namespace {

namespace fs = std::filesystem;

// Draws the same strings twice, once through sdl::TextCache with the installed font and once
// through TextRasterizer with the baked outlines, and compares the alpha of the two pictures.
// desktopText() and bakedText() each reduce their result to an Alpha, which ink() and inked() then
// measure. The test compares size first, then total ink, then the edges of each line, because the
// later steps mean little when the sizes differ. TTF_Init() has to run before desktopText(), and
// without the font file the test is skipped.
constexpr const char* TEXT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const fs::path BAKED = fs::path(TESSALOO_BUILT_ASSETS_DIR) / "art" / "text.glyphs";

// Holds one value from 0 to 255 for each pixel, row after row without padding, so (x, y) is entry
// y * width + x. at() checks no bounds. lineSkip is filled on the desktop side only; bakedText()
// leaves it 0.
struct Alpha {
    int width = 0;
    int height = 0;
    int lineSkip = 0;
    std::vector<int> values;
    int at(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
};

// What the desktop's text cache draws, read back through a software renderer.
Alpha desktopText(const std::string& text, int size, int wrap) {
    // The drawn text has to fit in this surface, since the loop below reads drawn->width by
    // drawn->height pixels from it. For size 20 and wrap 260 it measures 268 x 160.
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, wrap + 8, size * 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    Alpha out;
    {
        // The inner block ends the cache's life before SDL_DestroyRenderer(), because textures
        // must not be used once their renderer is gone.
        sdl::TextCache cache(renderer, TEXT_FONT, {});
        const sdl::TextTexture* drawn = cache.get(text, size, wrap);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        // Without blending the copy carries the texture's alpha over unchanged; blending would mix
        // it with the cleared target.
        SDL_SetTextureBlendMode(drawn->texture, SDL_BLENDMODE_NONE);
        const SDL_Rect whole{0, 0, drawn->width, drawn->height};
        SDL_RenderCopy(renderer, drawn->texture, nullptr, &whole);
        // SDL may hold drawing commands back in a batch, so they are flushed before the pixels are
        // read straight from the surface.
        SDL_RenderFlush(renderer);
        out = {drawn->width, drawn->height, 0, {}};
        // RGBA32 stores the bytes of a pixel in the order R, G, B, A, so offset 3 is the alpha.
        // Rows are pitch bytes apart, which can be more than width * 4.
        for (int y = 0; y < drawn->height; ++y)
            for (int x = 0; x < drawn->width; ++x)
                out.values.push_back(
                    static_cast<const uint8_t*>(target->pixels)[y * target->pitch + x * 4 + 3]);
    }
    TTF_Font* font = TTF_OpenFont(TEXT_FONT, size);
    out.lineSkip = TTF_FontLineSkip(font);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return out;
}

Alpha bakedText(TextRasterizer& raster, const std::string& text, int size, int wrap) {
    const TextPixels pixels = raster.render(text, size, wrap);
    Alpha out{pixels.width, pixels.height, 0, {}};
    // Starts at byte 3 and moves by 4, which picks the alpha of each RGBA pixel.
    for (size_t i = 3; i < pixels.rgba.size(); i += 4) out.values.push_back(pixels.rgba[i]);
    return out;
}

// Measures ink in whole pixels: one with alpha 51 adds 51 / 255 = 0.2.
double ink(const Alpha& a) {
    double sum = 0;
    for (int value : a.values) sum += value / 255.0;
    return sum;
}

// The first and last columns and rows with ink in the band of rows [top, bottom).
struct Extent {
    // The edges are inclusive, and all four stay -1 when the band has no ink, so two blank bands
    // compare as equal.
    int left = -1, right = -1, top = -1, bottom = -1;
};
Extent inked(const Alpha& a, int top, int bottom) {
    Extent e;
    for (int y = top; y < std::min(bottom, a.height); ++y) {
        for (int x = 0; x < a.width; ++x) {
            // Fainter pixels count as empty, so the soft rim of a glyph does not move the edges.
            if (a.at(x, y) < 96) continue;
            if (e.left < 0 || x < e.left) e.left = x;
            e.right = std::max(e.right, x);
            if (e.top < 0) e.top = y;
            // Rows are visited from the top down, so the last assignment is the lowest row with
            // ink.
            e.bottom = y;
        }
    }
    return e;
}

TEST(BakedText, MatchesTheDesktopsTextInSizeInkAndPlace) {
    if (!fs::exists(TEXT_FONT)) GTEST_SKIP() << "no text font at " << TEXT_FONT;
    std::string error;
    auto font = readGlyphOutlines(BAKED, error);
    ASSERT_TRUE(font) << error;
    TextRasterizer raster(std::move(*font));
    ASSERT_EQ(TTF_Init(), 0);
    struct Case {
        const char* text;
        int size;
        int wrap;
    };
    // The last three cases try wrap widths that are tight for a single digit or too small for a
    // whole word.
    const Case cases[] = {
        {"Level 12", 24, 300},
        {"Play", 12, 96},
        {"AVAWAY To", 48, 400},
        {"Tap two equal animals to clear them from the board", 20, 260},
        {"Tap two equal animals to clear them from the board", 37, 500},
        {"Gold 1,250  x3", 31, 320},
        {"Daily reward!\nCome back tomorrow", 18, 240},
        {"Héllo — ünïcode… ★", 26, 400},
        {"8", 9, 9},
        {"Incredible", 20, 30},
        {"Incredible x", 20, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.size));
        const Alpha desktop = desktopText(c.text, c.size, c.wrap);
        const Alpha baked = bakedText(raster, c.text, c.size, c.wrap);
        EXPECT_EQ(baked.width, desktop.width);
        EXPECT_NEAR(baked.height, desktop.height, 1);
        // The expectations above have already recorded the failure; a picture of another size
        // would only add misleading ones, so the loop goes on to the next text.
        if (baked.width != desktop.width || std::abs(baked.height - desktop.height) > 1) continue;
        // Hinting makes the desktop's strokes a little fuller at small sizes.
        EXPECT_NEAR(ink(baked) / ink(desktop), 1.0, 0.15);
        // Each line where the desktop puts it, to a pixel.
        const int lineSkip = desktop.lineSkip;
        // The desktop's line skip cuts both pictures into the same bands, and inked() ends the
        // last band at the picture's own height.
        for (int top = 0; top < desktop.height; top += lineSkip) {
            const Extent want = inked(desktop, top, top + lineSkip);
            const Extent got = inked(baked, top, top + lineSkip);
            EXPECT_NEAR(got.left, want.left, 1) << "line at " << top;
            EXPECT_NEAR(got.right, want.right, 1) << "line at " << top;
            EXPECT_NEAR(got.top, want.top, 1) << "line at " << top;
            EXPECT_NEAR(got.bottom, want.bottom, 1) << "line at " << top;
        }
    }
    TTF_Quit();
}

}  // namespace
}  // namespace tess::art
