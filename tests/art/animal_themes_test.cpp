/*
 * Checks the tables that give each tile theme its animals and face colours, and the parser that
 * turns skin names back into numbers. Themes are compared as sets of pool indexes, which makes
 * repeats and overlaps easy to see. The last test looks the pool's animals up in an installed
 * emoji font.
 */
#include "art/animal_themes.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/board/piece.h"
#include "game/view/tile_themes.h"

namespace tess::art {
namespace {

// A repeated animal collapses in the set, so a size below ANIMALS_PER_THEME means that the theme
// uses one twice.
std::set<int> animalsOf(int theme) {
    std::set<int> animals;
    for (int kind = 0; kind < ANIMALS_PER_THEME; ++kind) animals.insert(themeAnimal(theme, kind));
    return animals;
}

TEST(AnimalThemes, EveryThemeHasTwentyDifferentAnimalsFromAPoolOfOverSixty) {
    const auto pool = animalPool();
    EXPECT_GE(pool.size(), 60u);
    EXPECT_EQ(std::set<std::string_view>(pool.begin(), pool.end()).size(), pool.size());
    EXPECT_GE(themeCount(), 20);
    // The art table and the game view keep separate counts, and a theme known to just one of them
    // would break the pairing.
    EXPECT_EQ(themeCount(), TILE_THEME_COUNT);
    for (int theme = 0; theme < themeCount(); ++theme) {
        const std::set<int> animals = animalsOf(theme);
        EXPECT_EQ(animals.size(), static_cast<size_t>(ANIMALS_PER_THEME)) << "theme " << theme;
        for (int index : animals) {
            EXPECT_GE(index, 0);
            EXPECT_LT(index, static_cast<int>(pool.size()));
        }
    }
}

TEST(AnimalThemes, NeighbouringThemesShareNoAnimalAndLookDifferent) {
    // Stops one short of the end, so the last theme is not compared with the first although
    // indexes wrap around.
    for (int theme = 0; theme + 1 < themeCount(); ++theme) {
        const std::set<int> a = animalsOf(theme), b = animalsOf(theme + 1);
        for (int index : a)
            EXPECT_FALSE(b.contains(index)) << "themes " << theme << ", " << theme + 1;
        EXPECT_NE(themeFaceStyle(theme).bottom, themeFaceStyle(theme + 1).bottom);
    }
}

TEST(AnimalThemes, ThemeIndexesBeyondTheTableWrapAround) {
    EXPECT_EQ(animalsOf(themeCount()), animalsOf(0));
    // Negative indexes count back from the end; the plain % operator would leave -1 negative.
    EXPECT_EQ(animalsOf(-1), animalsOf(themeCount() - 1));
}

TEST(AnimalThemes, NamesOfThemesAndSkinsGiveTheirNumbers) {
    struct Case {
        std::string_view name, prefix;
        std::optional<int> expected;
    };
    // Leading zeros are accepted, but after the prefix there must be digits and nothing else:
    // "theme3b" gives no number rather than 3.
    const Case cases[] = {
        {"theme0", "theme", 0},
        {"theme23", "theme", 23},
        {"animal07", "animal", 7},
        {"animal20", "animal", 20},
        {"focus5", "focus", 5},
        {"theme", "theme", std::nullopt},
        {"themeX", "theme", std::nullopt},
        {"theme3b", "theme", std::nullopt},
        {"idle", "theme", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(numberAfter(c.name, c.prefix), c.expected) << c.name;
    // The tile's own skin names read back as its kinds.
    for (int kind = 0; kind < ANIMALS_PER_THEME; ++kind) {
        // Kinds count from 0 and skin names from 1, so kind 0 reads back as 1.
        EXPECT_EQ(numberAfter(Piece::animalSkin(kind), "animal"), kind + 1);
    }
}

TEST(AnimalThemes, EveryAnimalIsAGlyphOfTheEmojiFont) {
    const char* path = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    // The font is a system file, so a machine without it skips the test instead of failing.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no emoji font at " << path;
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(path, 109);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    for (std::string_view animal : animalPool()) {
        // Each entry is one code point of four UTF-8 bytes, or three for the BMP.
        const auto* b = reinterpret_cast<const unsigned char*>(animal.data());
        // Joins the payload bits of the UTF-8 bytes: f0 9f 90 b6 gives 0x1f000 | 0x400 | 0x36 =
        // 0x1f436.
        const Uint32 code = animal.size() == 4
                                ? ((b[0] & 0x07u) << 18) | ((b[1] & 0x3fu) << 12) |
                                      ((b[2] & 0x3fu) << 6) | (b[3] & 0x3fu)
                                : ((b[0] & 0x0fu) << 12) | ((b[1] & 0x3fu) << 6) | (b[2] & 0x3fu);
        // The 32-bit lookup is needed because most emoji lie above U+FFFF, beyond a 16-bit
        // character argument.
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, code)) << animal;
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
}  // namespace tess::art
