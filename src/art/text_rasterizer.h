// Texts drawn from the baked glyph outlines, laid out as the desktop's text
// renderer lays them out: wrapped at spaces to the wrap width (a word wider
// than that split where it overflows), each line centred in a picture as wide
// as the wrap width (a one-line text: as wide as itself), lines one line height
// apart, glyphs on whole pixels. Glyphs are kept per
// size, so a ticking counter rasterises nothing new.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "art/glyph_outlines.h"

namespace tess::art {

struct TextPixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, rows top first
};

class TextRasterizer {
  public:
    explicit TextRasterizer(GlyphOutlines font);

    // White, with coverage as alpha; 0 × 0 for a text with nothing to show.
    TextPixels render(std::string_view utf8, int pixelSize, int wrapWidth);

  private:
    struct Glyph {
        int left = 0;  // from the pen, in pixels
        int top = 0;   // from the baseline, y down
        int width = 0;
        int height = 0;
        std::vector<uint8_t> alpha;
    };
    struct Metrics {
        float scale = 0;
        int ascent = 0;
        int height = 0;
        int lineSkip = 0;
    };
    struct Line {
        std::vector<char32_t> codePoints;
    };

    Metrics metrics(int pixelSize) const;
    const Glyph& glyph(char32_t codePoint, int pixelSize);
    // Pen positions of each glyph of a line and where the line ends, in pixels.
    std::vector<float> penPositions(const std::vector<char32_t>& line, const Metrics& m,
                                    float& end) const;
    float advance(char32_t codePoint, const Metrics& m) const;
    // The first and last pixel columns a line covers, its advances included.
    std::pair<int, int> extent(const std::vector<char32_t>& line, int pixelSize);
    std::vector<Line> wrap(const std::vector<char32_t>& text, const Metrics& m,
                           int wrapWidth) const;

    GlyphOutlines font_;
    std::map<std::pair<int, char32_t>, Glyph> glyphs_;
};

// The code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace tess::art
