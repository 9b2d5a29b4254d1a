#include "art/text_rasterizer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "art/glyph_outlines.h"

namespace tess::art {
namespace {

namespace fs = std::filesystem;

// A font of 1000 units per em whose letters are squares half an em wide:
// at 10 pixels each is a 5 × 5 block resting on the baseline.
GlyphOutlines squareFont() {
    GlyphOutlines font;
    font.unitsPerEm = 1000;
    font.ascender = 800;
    font.descender = -200;
    font.lineHeight = 1200;
    const GlyphOutline square{500, {{{0, 0}, {500, 0}, {500, 500}, {0, 500}}}};
    font.glyphs[0] = square;
    font.glyphs[U'a'] = square;
    font.glyphs[U' '] = GlyphOutline{500, {}};
    // A curved glyph: a diamond whose sides bow out through off-curve controls.
    font.glyphs[U'o'] = GlyphOutline{500,
                                     {{{250, 0},
                                       {500, 0, false},
                                       {500, 250},
                                       {500, 500, false},
                                       {250, 500},
                                       {0, 500, false},
                                       {0, 250},
                                       {0, 0, false}}}};
    return font;
}

int alphaAt(const TextPixels& p, int x, int y) {
    return p.rgba[(static_cast<size_t>(y) * p.width + x) * 4 + 3];
}

int firstInkedColumn(const TextPixels& p) {
    for (int x = 0; x < p.width; ++x)
        for (int y = 0; y < p.height; ++y)
            if (alphaAt(p, x, y) > 0) return x;
    return -1;
}

TEST(TextRasterizer, CoversAGlyphsAreaExactlyOnTheBaseline) {
    TextRasterizer raster(squareFont());
    // Metrics at 10 px: ascent 8, height 10, line skip 12.
    const TextPixels one = raster.render("a", 10, 15);
    ASSERT_EQ(one.width, 5);  // one line: as wide as itself
    ASSERT_EQ(one.height, 10);
    int covered = 0;
    for (int y = 0; y < one.height; ++y)
        for (int x = 0; x < one.width; ++x) covered += alphaAt(one, x, y) > 0;
    EXPECT_EQ(covered, 25);
    // Resting on the baseline at row 8.
    EXPECT_EQ(alphaAt(one, 0, 3), 255);
    EXPECT_EQ(alphaAt(one, 4, 7), 255);
    EXPECT_EQ(alphaAt(one, 2, 8), 0);
    EXPECT_EQ(alphaAt(one, 2, 2), 0);
    // The curve bows to the square's edge midpoints and is antialiased at its corners.
    const TextPixels round = raster.render("o", 10, 5);
    EXPECT_EQ(alphaAt(round, 2, 5), 255);
    EXPECT_GT(alphaAt(round, 0, 3), 0);
    EXPECT_LT(alphaAt(round, 0, 3), 255);
}

// A one-line picture narrowed to its text, centred in its box, puts the text
// where the full-width picture would: the narrowing keeps the parity.
TEST(TextRasterizer, ANarrowedLineLandsWhereTheFullWidthOneWould) {
    TextRasterizer raster(squareFont());
    for (int wrap : {15, 16, 17}) {
        const TextPixels p = raster.render("a", 10, wrap);
        const double fromCentre = firstInkedColumn(p) - p.width / 2.0;
        const double fullWidth = (wrap - 5) / 2 - wrap / 2.0;
        EXPECT_EQ(fromCentre, fullWidth) << "wrap " << wrap;
    }
}

TEST(TextRasterizer, WrapsAtSpacesAndKeepsLinesAndBoxes) {
    TextRasterizer raster(squareFont());
    struct Case {
        const char* text;
        int wrap;
        int lines;
        int width;
    };
    // clang-format off
    const Case cases[] = {
        {"aa aa", 25, 1, 25},    // exactly fits: 5 glyphs of 5 px
        {"aa aa", 24, 2, 24},
        {"aaaaaaa", 10, 4, 10},  // a word wider than a line is split: 2 + 2 + 2 + 1
        {"aaaaaaa", 4, 7, 4},    // at least one glyph a line
        {"a\na", 50, 2, 50},
        {"a\n\na", 50, 3, 50},
        {"a b", 50, 1, 16},      // a missing glyph is the box; 15 wide, made even with 50
    };
    // clang-format on
    for (const Case& c : cases) {
        const TextPixels p = raster.render(c.text, 10, c.wrap);
        EXPECT_EQ(p.width, c.width) << c.text << " in " << c.wrap;
        EXPECT_EQ(p.height, 12 * (c.lines - 1) + 10) << c.text << " in " << c.wrap;
    }
    EXPECT_EQ(raster.render("", 10, 40).width, 0);
    // The second line of "aa aa" at 24 is centred on its own: (24 - 10) / 2 = 7.
    const TextPixels two = raster.render("aa aa", 10, 24);
    EXPECT_EQ(alphaAt(two, 7, 12 + 5), 255);
    EXPECT_EQ(alphaAt(two, 6, 12 + 5), 0);
}

TEST(TextRasterizer, DecodesUtf8AndMarksBrokenBytes) {
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE2\x80\x94\xF0\x9F\x90\xBC"),
              (std::vector<char32_t>{U'a', 0xE9, 0x2014, 0x1F43C}));
    EXPECT_EQ(decodeUtf8("\xC3"), std::vector<char32_t>{0xFFFD});
    EXPECT_EQ(decodeUtf8("\xFFz"), (std::vector<char32_t>{0xFFFD, U'z'}));
    EXPECT_EQ(decodeUtf8("\xE2\x28\xA1"), (std::vector<char32_t>{0xFFFD, U'(', 0xFFFD}));
}

class GlyphFile : public ::testing::Test {
  protected:
    GlyphFile()
        : file_(fs::temp_directory_path() / ("tess-glyphs-" + std::to_string(::getpid()))) {}
    ~GlyphFile() override { fs::remove(file_); }
    fs::path file_;
};

TEST_F(GlyphFile, ReadsBackWhatWasWrittenAndRefusesDamage) {
    ASSERT_TRUE(writeGlyphOutlines(file_, squareFont()));
    std::string error;
    const auto read = readGlyphOutlines(file_, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->glyphs.size(), 4u);
    ASSERT_NE(read->find(U'o'), nullptr);
    EXPECT_EQ(read->find(U'o')->contours[0][1].onCurve, false);
    EXPECT_EQ(read->find(U'o')->contours[0][1].x, 500);
    EXPECT_EQ(read->find(U'z'), read->find(0));  // the box for the missing

    std::ifstream in(file_, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"another format", [](std::string& b) { b[3] = 'X'; }, "not a glyph file"},
        {"no units per em", [](std::string& b) { b.replace(4, 4, std::string(4, '\0')); },
         "bad glyph file header"},
        {"cut in a glyph", [](std::string& b) { b.resize(b.size() - 3); }, "cut short or damaged"},
        {"bytes after the glyphs", [](std::string& b) { b += "xx"; }, "after the last glyph"},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        c.damage(bytes);
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_FALSE(readGlyphOutlines(file_, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace tess::art
