/*
 * Loads and saves glyph outlines in the baked binary form, and looks glyphs up by code point.
 * Reading goes through readBakedFile for the magic, then a BakedReader takes the header and
 * readGlyph the body in strict order; a failed check rejects the whole file. writeGlyphOutlines
 * puts the fields out in that same order, so the two must change together.
 */
#include "art/glyph_outlines.h"

#include <string_view>

#include "art/baked_file.h"

namespace tess::art {
namespace {

constexpr std::string_view MAGIC = "TSGF";
// Far above any font we bake; guard the allocations against a damaged file.
constexpr uint32_t MAX_GLYPHS = 65536;
constexpr uint32_t MAX_CONTOURS = 1024;
constexpr uint32_t MAX_POINTS = 65536;

// On failure the glyph may be half filled; the caller discards it.
bool readGlyph(BakedReader& in, GlyphOutline& glyph) {
    uint32_t contours = 0;
    if (!in.i32(glyph.advance) || !in.u32(contours) || contours > MAX_CONTOURS) return false;
    glyph.contours.resize(contours);
    for (auto& contour : glyph.contours) {
        uint32_t points = 0;
        // A point takes 5 bytes (2 + 2 + 1), so a count the rest of the file cannot hold is
        // refused before resizing: 12 bytes left allow 2 points.
        if (!in.u32(points) || points > MAX_POINTS || points > in.left() / 5) return false;
        contour.resize(points);
        for (OutlinePoint& p : contour) {
            uint8_t on = 0;
            if (!in.i16(p.x) || !in.i16(p.y) || !in.u8(on)) return false;
            p.onCurve = on != 0;
        }
    }
    return true;
}

}  // namespace

// The pointer refers into the map, so it lasts as long as that entry.
const GlyphOutline* GlyphOutlines::find(char32_t codePoint) const {
    if (const auto it = glyphs.find(codePoint); it != glyphs.end()) return &it->second;
    const auto box = glyphs.find(0);
    return box != glyphs.end() ? &box->second : nullptr;
}

std::optional<GlyphOutlines> readGlyphOutlines(const std::filesystem::path& file,
                                               std::string& error) {
    const auto read = readBakedFile(file, MAGIC, "a glyph file", error);
    if (!read) return std::nullopt;
    const std::vector<uint8_t>& bytes = *read;
    // The reader keeps a reference to `bytes`, which must outlive it.
    BakedReader in(bytes, MAGIC.size());
    GlyphOutlines font;
    uint32_t count = 0;
    if (!in.i32(font.unitsPerEm) || !in.i32(font.ascender) || !in.i32(font.descender) ||
        !in.i32(font.lineHeight) || !in.u32(count) || font.unitsPerEm <= 0 ||
        font.unitsPerEm > 16384 || font.ascender <= font.descender || font.lineHeight <= 0 ||
        count == 0 || count > MAX_GLYPHS) {
        error = file.string() + ": bad glyph file header";
        return std::nullopt;
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t codePoint = 0;
        GlyphOutline glyph;
        if (!in.u32(codePoint) || codePoint > 0x10FFFF || !readGlyph(in, glyph)) {
            error = file.string() + ": glyph " + std::to_string(i) + " is cut short or damaged";
            return std::nullopt;
        }
        // A repeated code point replaces the earlier glyph.
        font.glyphs[codePoint] = std::move(glyph);
    }
    // Bytes left over mean the counts do not match the data, so the file is refused too.
    if (in.left() != 0) {
        error = file.string() + ": " + std::to_string(in.left()) + " bytes after the last glyph";
        return std::nullopt;
    }
    return font;
}

bool writeGlyphOutlines(const std::filesystem::path& file, const GlyphOutlines& font) {
    std::vector<uint8_t> out(MAGIC.begin(), MAGIC.end());
    // Negative values survive the cast: -200 is stored as 0xFFFFFF38 and i32() turns it back.
    for (int value : {font.unitsPerEm, font.ascender, font.descender, font.lineHeight})
        putU32(out, static_cast<uint32_t>(value));
    putU32(out, static_cast<uint32_t>(font.glyphs.size()));
    for (const auto& [codePoint, glyph] : font.glyphs) {
        putU32(out, codePoint);
        putU32(out, static_cast<uint32_t>(glyph.advance));
        putU32(out, static_cast<uint32_t>(glyph.contours.size()));
        for (const auto& contour : glyph.contours) {
            putU32(out, static_cast<uint32_t>(contour.size()));
            for (const OutlinePoint& p : contour) {
                putI16(out, p.x);
                putI16(out, p.y);
                out.push_back(p.onCurve ? 1 : 0);
            }
        }
    }
    return writeBakedFile(file, out);
}

}  // namespace tess::art
