// The text font's glyphs as outlines, baked at build time from the font so
// that every back end draws the same letters at any size without a font
// library. The file: "TSGF", then little-endian i32 units per em, ascender,
// descender (negative) and line height; u32 glyph count, each glyph as u32
// code point (0 is the font's box for anything missing), i32 advance, u32
// contour count, each contour as u32 point count and its points as i16 x,
// i16 y, u8 on-curve flag (off-curve points are quadratic controls). All
// lengths in font units, y up. No kerning: the desktop's renderer sets none.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tess::art {

struct OutlinePoint {
    int16_t x = 0;
    int16_t y = 0;
    bool onCurve = true;
};

struct GlyphOutline {
    int advance = 0;
    std::vector<std::vector<OutlinePoint>> contours;
};

struct GlyphOutlines {
    int unitsPerEm = 0;
    int ascender = 0;
    int descender = 0;
    int lineHeight = 0;
    std::map<char32_t, GlyphOutline> glyphs;  // 0: the box shown for a missing glyph

    // The glyph of a code point, else the box; none when the font has neither.
    const GlyphOutline* find(char32_t codePoint) const;
};

// None, with the reason in `error`, for a missing, short or inconsistent file.
std::optional<GlyphOutlines> readGlyphOutlines(const std::filesystem::path& file,
                                               std::string& error);
bool writeGlyphOutlines(const std::filesystem::path& file, const GlyphOutlines& outlines);

}  // namespace tess::art
