// tessaloo-bake-glyphs FONT OUT: the text font's outlines and advances for
// the characters the game writes, into the glyph file the
// browser draws its texts from, so its letters are the desktop's.
// Exit 0 on success, 2 on bad input.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>
#include <utility>
#include <vector>

#include "art/glyph_outlines.h"

namespace {

using tess::art::GlyphOutline;
using tess::art::GlyphOutlines;
using tess::art::OutlinePoint;

// Latin text with its punctuation, currency and the symbols of the screens.
constexpr std::pair<char32_t, char32_t> RANGES[] = {
    {0x20, 0x7E},     {0xA0, 0x17F},    {0x2010, 0x2027}, {0x2030, 0x203A}, {0x20AC, 0x20AC},
    {0x2122, 0x2122}, {0x2190, 0x2195}, {0x2212, 0x2212}, {0x2605, 0x2606}, {0x2713, 0x2717},
};

bool loadGlyph(FT_Face face, FT_UInt index, GlyphOutline& glyph) {
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return false;
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
    glyph.advance = static_cast<int>(slot->advance.x);
    const FT_Outline& outline = slot->outline;
    int start = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
        std::vector<OutlinePoint> contour;
        for (int i = start; i <= outline.contours[c]; ++i) {
            // The font holds quadratic curves only; a cubic control would be drawn as one.
            contour.push_back({static_cast<int16_t>(outline.points[i].x),
                               static_cast<int16_t>(outline.points[i].y),
                               FT_CURVE_TAG(outline.tags[i]) == FT_CURVE_TAG_ON});
        }
        start = outline.contours[c] + 1;
        glyph.contours.push_back(std::move(contour));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TEXT_FONT OUT_FILE\n", argv[0]);
        return 2;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "bake: no font library\n");
        return 1;
    }
    if (FT_New_Face(library, argv[1], 0, &face) != 0 || !FT_IS_SCALABLE(face)) {
        std::fprintf(stderr, "bake: %s is not an outline font\n", argv[1]);
        FT_Done_FreeType(library);
        return 2;
    }
    GlyphOutlines font;
    font.unitsPerEm = face->units_per_EM;
    font.ascender = face->ascender;
    font.descender = face->descender;
    font.lineHeight = face->height;
    bool ok = loadGlyph(face, 0, font.glyphs[0]);
    for (const auto& [first, last] : RANGES) {
        for (char32_t c = first; c <= last && ok; ++c) {
            const FT_UInt index = FT_Get_Char_Index(face, c);
            if (index == 0) continue;
            ok = loadGlyph(face, index, font.glyphs[c]);
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!ok) {
        std::fprintf(stderr, "bake: cannot load the outlines of %s\n", argv[1]);
        return 2;
    }
    if (!tess::art::writeGlyphOutlines(argv[2], font)) {
        std::fprintf(stderr, "bake: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("bake: %zu glyphs into %s\n", font.glyphs.size(), argv[2]);
    return 0;
}
