/*
 * Turns UTF-8 text into a white image whose alpha is the glyphs' coverage. render() decodes the
 * text, breaks it into lines, measures them and blends each glyph's bitmap into one alpha plane.
 * Bitmaps come from glyph(), which scales a font outline, walks its contours into a Coverage and
 * caches the result by size and code point. Measuring the ink fills that cache too, while wrapping
 * goes by advances alone. A cached glyph is only good until the next call to glyph(), which may
 * empty the cache.
 */
#include "art/text_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tess::art {
namespace {

// Rasterised glyphs kept before the cache starts again: every size the
// screens use with room to spare.
constexpr size_t MAX_CACHED_GLYPHS = 8192;

// In pixels, relative to the top left corner of the glyph's bitmap, with y growing downwards.
struct Point {
    float x, y;
};

// Signed coverage accumulated along each row: a line adds its area to the
// cells it crosses, and a running sum along the row gives the coverage.
class Coverage {
  public:
    // Two spare cells end each row: an edge clamped to x = width_ still writes to cells width_ and
    // width_ + 1, which would otherwise fall into the next row.
    Coverage(int width, int height)
        : width_(width), height_(height), cells_(static_cast<size_t>(width + 2) * height, 0) {}

    // Adds one edge, row by row. Edges going down add and edges going up subtract, so the two
    // sides of a closed contour cancel to the right of the shape. A horizontal edge covers no
    // height and adds nothing.
    void line(Point p0, Point p1) {
        if (p0.y == p1.y) return;
        float dir = 1;
        if (p0.y > p1.y) {
            std::swap(p0, p1);
            dir = -1;
        }
        const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
        float x = p0.x;
        int y0 = static_cast<int>(std::floor(p0.y));
        if (y0 < 0) {
            // Moves x along the edge to where it crosses y = 0, since the rows above the bitmap
            // are skipped.
            x -= p0.y * dxdy;
            y0 = 0;
        }
        const int y1 = std::min(height_, static_cast<int>(std::ceil(p1.y)));
        for (int y = y0; y < y1; ++y) {
            float* row = &cells_[static_cast<size_t>(y) * (width_ + 2)];
            // The height of the edge inside this row, less than 1 where the edge starts or ends
            // part way through it.
            const float dy =
                std::min(static_cast<float>(y + 1), p1.y) - std::max(static_cast<float>(y), p0.y);
            const float xnext = x + dxdy * dy;
            const float d = dy * dir;
            // Clamping x keeps the full height of an edge that leaves the sides, so the running
            // sum further along the row still comes out right.
            const float xa = std::clamp(std::min(x, xnext), 0.0f, static_cast<float>(width_));
            const float xb = std::clamp(std::max(x, xnext), 0.0f, static_cast<float>(width_));
            const float xaFloor = std::floor(xa);
            const int xai = static_cast<int>(xaFloor);
            const int xbi = static_cast<int>(std::ceil(xb));
            if (xbi <= xai + 1) {
                // The edge stays in one column: that cell gets the area to the right of the edge
                // and the next cell the rest. A full-height edge at x = 2.25 adds 0.75 to cell 2
                // and 0.25 to cell 3, so the sum reads 0.75, then 1.
                const float middle = 0.5f * (xa + xb) - xaFloor;
                row[xai] += d - d * middle;
                row[xai + 1] += d * middle;
            } else {
                // The edge crosses several columns, and s is the share of its height spent per
                // column. The amounts always total d. From x = 0.5 to 2.5 over a full row, s is
                // 0.5 and the cells get 0.0625, 0.4375, 0.4375 and 0.0625.
                const float s = 1 / (xb - xa);
                const float xaFrac = xa - xaFloor;
                const float a0 = 0.5f * s * (1 - xaFrac) * (1 - xaFrac);
                const float xbFrac = xb - static_cast<float>(xbi) + 1;
                const float am = 0.5f * s * xbFrac * xbFrac;
                row[xai] += d * a0;
                if (xbi == xai + 2) {
                    row[xai + 1] += d * (1 - a0 - am);
                } else {
                    const float a1 = s * (1.5f - xaFrac);
                    row[xai + 1] += d * (a1 - a0);
                    for (int xi = xai + 2; xi < xbi - 1; ++xi) row[xi] += d * s;
                    const float a2 = a1 + static_cast<float>(xbi - xai - 3) * s;
                    row[xbi - 1] += d * (1 - a2 - am);
                }
                row[xbi] += d * am;
            }
            x = xnext;
        }
    }

    // Replaces the curve with straight chords at even steps of t.
    void quadratic(Point p0, Point control, Point p2) {
        // Enough pieces that no chord strays a third of a pixel from the curve.
        const float ddx = p0.x - 2 * control.x + p2.x, ddy = p0.y - 2 * control.y + p2.y;
        // The length of the second difference grows with the bend and is 0 for a control half way
        // between the ends. A deviation of 12 gives 1 + sqrt(36) = 7 pieces.
        const float deviation = std::hypot(ddx, ddy);
        const int pieces = deviation < 0.333f ? 1 : 1 + static_cast<int>(std::sqrt(3 * deviation));
        Point from = p0;
        for (int i = 1; i <= pieces; ++i) {
            // At the last piece t is exactly 1 and u is 0, so the chain ends on p2 itself and the
            // contour stays closed.
            const float t = static_cast<float>(i) / pieces, u = 1 - t;
            const Point to{u * u * p0.x + 2 * u * t * control.x + t * t * p2.x,
                           u * u * p0.y + 2 * u * t * control.y + t * t * p2.y};
            line(from, to);
            from = to;
        }
    }

    // Sums each row from the left. The absolute value makes the direction of a contour irrelevant,
    // and the cap at 1 keeps overlapping contours from overflowing the byte. A sum of -0.5 becomes
    // 128.
    std::vector<uint8_t> alpha() const {
        std::vector<uint8_t> out(static_cast<size_t>(width_) * height_);
        for (int y = 0; y < height_; ++y) {
            float sum = 0;
            const float* row = &cells_[static_cast<size_t>(y) * (width_ + 2)];
            for (int x = 0; x < width_; ++x) {
                sum += row[x];
                out[static_cast<size_t>(y) * width_ + x] =
                    static_cast<uint8_t>(std::lround(std::min(1.0f, std::abs(sum)) * 255));
            }
        }
        return out;
    }

  private:
    int width_;
    int height_;
    // Holds changes in coverage between neighbouring cells, not coverage itself, row by row with a
    // stride of width_ + 2.
    std::vector<float> cells_;
};

// Walks a contour of on-curve points and quadratic controls, where two
// controls in a row imply an on-curve point half way between them.
template <class Line, class Curve>
void walkContour(const std::vector<Point>& points, const std::vector<bool>& on, Line line,
                 Curve curve) {
    const size_t n = points.size();
    // A single point encloses no area.
    if (n < 2) return;
    const auto mid = [](Point a, Point b) { return Point{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    size_t first = 0;
    while (first < n && !on[first]) ++first;
    // The walk has to begin on the curve. If every point is a control, it begins at the implied
    // point between the first two.
    const Point start = first < n ? points[first] : mid(points[0], points[1]);
    const size_t from = first < n ? first : 0;
    Point pen = start;
    std::optional<Point> control;
    // Counting from 1 to n visits the starting index last, which brings the walk back round to
    // close the contour.
    for (size_t step = 1; step <= n; ++step) {
        const size_t i = (from + step) % n;
        const Point p = points[i];
        if (on[i]) {
            if (control)
                curve(pen, *control, p);
            else
                line(pen, p);
            pen = p;
            control.reset();
        } else if (control) {
            // Controls at (0, 0) and (4, 2) imply a point at (2, 1). The curve ends there, and the
            // new control waits for its own end point.
            const Point between = mid(*control, p);
            curve(pen, *control, between);
            pen = between;
            control = p;
        } else {
            control = p;
        }
    }
    // A control still waiting here belongs to the curve that leads back to the start, as happens
    // when the contour has no on-curve point.
    if (control)
        curve(pen, *control, start);
    else if (pen.x != start.x || pen.y != start.y)
        line(pen, start);
}

}  // namespace

TextRasterizer::TextRasterizer(GlyphOutlines font) : font_(std::move(font)) {}

// Scales the font's units to pixels, so unitsPerEm must not be 0. With 1024 units per em, size 16,
// ascender 900 and descender -200, the scale is 1/64, the ascent 15 and the height 18.
TextRasterizer::Metrics TextRasterizer::metrics(int pixelSize) const {
    Metrics m;
    m.scale = static_cast<float>(pixelSize) / static_cast<float>(font_.unitsPerEm);
    // Rounded up as the font library rounds the scaled metrics.
    m.ascent = static_cast<int>(std::ceil(font_.ascender * m.scale));
    m.height = static_cast<int>(std::ceil((font_.ascender - font_.descender) * m.scale));
    m.lineSkip = static_cast<int>(std::ceil(font_.lineHeight * m.scale));
    return m;
}

// A code point the font lacks takes no room.
float TextRasterizer::advance(char32_t codePoint, const Metrics& m) const {
    const GlyphOutline* outline = font_.find(codePoint);
    // Hinted advances are whole pixels.
    return outline ? std::round(static_cast<float>(outline->advance) * m.scale) : 0;
}

// Returns the cached bitmap or makes it. left and top place the bitmap relative to the pen and the
// baseline, so top is negative for ink above the baseline.
const TextRasterizer::Glyph& TextRasterizer::glyph(char32_t codePoint, int pixelSize) {
    const auto key = std::make_pair(pixelSize, codePoint);
    if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // A full cache is emptied before the new entry goes in, so the reference taken next stays
    // valid. References handed out earlier do not.
    if (glyphs_.size() >= MAX_CACHED_GLYPHS) glyphs_.clear();
    Glyph& glyph = glyphs_[key];
    const GlyphOutline* outline = font_.find(codePoint);
    // The blank entry stays cached, so a space or an unknown code point is not looked up in the
    // font again.
    if (!outline || outline->contours.empty()) return glyph;
    const float scale = metrics(pixelSize).scale;
    // The box includes control points. A quadratic never leaves the triangle of its points, so the
    // box may be larger than the ink but does not cut it. Font y grows upwards, hence the minus
    // signs.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const auto& contour : outline->contours) {
        for (const OutlinePoint& p : contour) {
            minX = std::min(minX, p.x * scale);
            maxX = std::max(maxX, p.x * scale);
            minY = std::min(minY, -p.y * scale);
            maxY = std::max(maxY, -p.y * scale);
        }
    }
    // Rounding outwards keeps partly covered edge pixels: ink from -0.3 to 5.2 gives left = -1 and
    // width = 7.
    glyph.left = static_cast<int>(std::floor(minX));
    glyph.top = static_cast<int>(std::floor(minY));
    glyph.width = static_cast<int>(std::ceil(maxX)) - glyph.left;
    glyph.height = static_cast<int>(std::ceil(maxY)) - glyph.top;
    if (glyph.width <= 0 || glyph.height <= 0) return glyph;
    Coverage coverage(glyph.width, glyph.height);
    // All contours go into one Coverage, so an inner contour running the opposite way cancels the
    // outer one and leaves a hole.
    for (const auto& contour : outline->contours) {
        std::vector<Point> points;
        std::vector<bool> on;
        for (const OutlinePoint& p : contour) {
            points.push_back({p.x * scale - static_cast<float>(glyph.left),
                              -p.y * scale - static_cast<float>(glyph.top)});
            on.push_back(p.onCurve);
        }
        walkContour(
            points, on, [&](Point a, Point b) { coverage.line(a, b); },
            [&](Point a, Point c, Point b) { coverage.quadratic(a, c, b); });
    }
    glyph.alpha = coverage.alpha();
    return glyph;
}

// Gives the pen position before each code point and, in end, the one after the last. Advances of
// 7, 3 and 5 give 0, 7 and 10, with end at 15.
std::vector<float> TextRasterizer::penPositions(const std::vector<char32_t>& line, const Metrics& m,
                                                float& end) const {
    std::vector<float> pens;
    float pen = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        pens.push_back(pen);
        pen += advance(line[i], m);
    }
    end = pen;
    return pens;
}

// The horizontal range a line needs, relative to its first pen position. It spans at least the
// advances, so trailing spaces count, and widens where ink hangs over either end.
std::pair<int, int> TextRasterizer::extent(const std::vector<char32_t>& line, int pixelSize) {
    float end = 0;
    const std::vector<float> pens = penPositions(line, metrics(pixelSize), end);
    int minX = 0, maxX = static_cast<int>(std::ceil(end));
    for (size_t i = 0; i < line.size(); ++i) {
        const Glyph& g = glyph(line[i], pixelSize);
        if (g.width == 0) continue;
        const int x = static_cast<int>(std::lround(pens[i])) + g.left;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x + g.width);
    }
    return {minX, maxX};
}

// Breaks text greedily at spaces and newlines, and returns at least one line. Widths here are sums
// of advances, without ink overhang.
std::vector<TextRasterizer::Line> TextRasterizer::wrap(const std::vector<char32_t>& text,
                                                       const Metrics& m, int wrapWidth) const {
    std::vector<Line> lines(1);
    std::vector<char32_t> word;
    const auto widthOf = [&](const std::vector<char32_t>& candidate) {
        float end = 0;
        penPositions(candidate, m, end);
        return end;
    };
    const auto endWord = [&] {
        std::vector<char32_t>& line = lines.back().codePoints;
        if (!line.empty()) {
            std::vector<char32_t> candidate = line;
            candidate.push_back(U' ');
            candidate.insert(candidate.end(), word.begin(), word.end());
            if (widthOf(candidate) <= static_cast<float>(wrapWidth)) {
                line = std::move(candidate);
                word.clear();
                return;
            }
            // The space a line breaks at stays in it, so the line centres a
            // little left, as the desktop's renderer centres it.
            line.push_back(U' ');
            // This may move the stored lines and leave the reference above dangling, so the code
            // below goes through lines.back() again.
            lines.emplace_back();
        }
        // A word wider than a line is split where it overflows, as there.
        while (word.size() > 1 && widthOf(word) > static_cast<float>(wrapWidth)) {
            // At least one code point goes on each line, so the loop ends even when the wrap width
            // is narrower than a glyph. With advances of 10 and a width of 35, a word of eight
            // splits into 3, 3 and 2.
            size_t fit = 1;
            while (fit + 1 < word.size() &&
                   widthOf({word.begin(), word.begin() + static_cast<std::ptrdiff_t>(fit + 1)}) <=
                       static_cast<float>(wrapWidth))
                ++fit;
            const auto cut = word.begin() + static_cast<std::ptrdiff_t>(fit);
            lines.back().codePoints.assign(word.begin(), cut);
            lines.emplace_back();
            word.erase(word.begin(), cut);
        }
        // The last piece leaves its line open, so the next word can still join it.
        lines.back().codePoints = word;
        word.clear();
    };
    for (char32_t c : text) {
        if (c == U' ') {
            endWord();
        } else if (c == U'\n') {
            // The pending word has to be placed before the line is closed. Two newlines in a row
            // leave an empty line between them.
            endWord();
            lines.emplace_back();
        } else {
            word.push_back(c);
        }
    }
    // The last word has no separator after it to place it.
    endWord();
    return lines;
}

TextPixels TextRasterizer::render(std::string_view utf8, int pixelSize, int wrapWidth) {
    const std::vector<char32_t> text = decodeUtf8(utf8);
    // Empty text or a size of 0 or less gives an empty image.
    if (text.empty() || pixelSize <= 0) return {};
    const Metrics m = metrics(pixelSize);
    // A text that fits on one line is as wide as itself, not as its wrap width
    // (a banner asks for thousands of pixels), with the difference kept even or
    // odd so it stays centred on the same pixels: as the desktop draws it.
    int width = std::max(1, wrapWidth);
    std::vector<Line> lines;
    if (std::find(text.begin(), text.end(), U'\n') == text.end()) {
        const auto [minX, maxX] = extent(text, pixelSize);
        const int own = maxX - minX;
        if (own > 0 && own < wrapWidth) {
            // A text 101 wide in a wrap width of 400 leaves 299, an odd number, so the image is
            // 102 wide.
            width = own + (wrapWidth - own) % 2;
            lines.push_back({text});
        }
    }
    if (lines.empty()) lines = wrap(text, m, wrapWidth);
    // A glyph reaching below the font's descent makes every line box taller.
    int lineBox = m.height;
    for (char32_t c : text) {
        const Glyph& g = glyph(c, pixelSize);
        // The sum is the glyph's bottom edge measured from the top of the line. With an ascent of
        // 15, a top of -3 and a height of 8 it is 20, which raises a line box of 18 to 20.
        if (g.height > 0) lineBox = std::max(lineBox, m.ascent + g.top + g.height);
    }
    // Only the last line needs its full box: three lines with a skip of 20 and a box of 22 take 62
    // pixels.
    const int height = m.lineSkip * static_cast<int>(lines.size() - 1) + lineBox;
    std::vector<uint8_t> alpha(static_cast<size_t>(width) * height, 0);
    for (size_t row = 0; row < lines.size(); ++row) {
        const std::vector<char32_t>& line = lines[row].codePoints;
        float end = 0;
        const std::vector<float> pens = penPositions(line, m, end);
        const auto [minX, maxX] = extent(line, pixelSize);
        // Centres the measured range, and subtracting minX makes room for ink left of the pen.
        // With width 100 and a range of -2 to 58, the pen starts at 22 and the ink at 20.
        const int startX = (width - (maxX - minX)) / 2 - minX;
        const int baseline = static_cast<int>(row) * m.lineSkip + m.ascent;
        for (size_t i = 0; i < line.size(); ++i) {
            const Glyph& g = glyph(line[i], pixelSize);
            const int gx = startX + static_cast<int>(std::lround(pens[i])) + g.left;
            const int gy = baseline + g.top;
            for (int y = 0; y < g.height; ++y) {
                // Pixels outside the image are dropped, such as an accent rising above the ascent
                // on the first line or a line wider than the image.
                if (gy + y < 0 || gy + y >= height) continue;
                for (int x = 0; x < g.width; ++x) {
                    if (gx + x < 0 || gx + x >= width) continue;
                    const int a = g.alpha[static_cast<size_t>(y) * g.width + x];
                    uint8_t& out = alpha[static_cast<size_t>(gy + y) * width + gx + x];
                    // Combines overlapping glyphs without passing 255: 128 over 128 gives 192.
                    out = static_cast<uint8_t>(out + a - out * a / 255);
                }
            }
        }
    }
    // The colour bytes stay white even where alpha is 0, and only each fourth byte carries the
    // coverage.
    TextPixels pixels{width, height, std::vector<uint8_t>(alpha.size() * 4, 255)};
    for (size_t i = 0; i < alpha.size(); ++i) pixels.rgba[i * 4 + 3] = alpha[i];
    return pixels;
}

// Malformed input becomes U+FFFD and moves on by a single byte, so decoding always advances and
// can pick up again at the next valid lead byte.
std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        // Catches a byte that cannot start a sequence, and a sequence cut off by the end of the
        // text. The bytes E2 82 at the very end give two replacement characters.
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits, and each following byte adds six more. For
        // E2 82 AC the value goes from 2 to 130 to 0x20AC.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            c = c << 6 | (next & 0x3F);
        }
        out.push_back(valid ? c : 0xFFFD);
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return out;
}

}  // namespace tess::art
