#include "art/look_alike.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "art/animal_themes.h"
#include "art/art_parts.h"
#include "game/board/level_loader.h"
#include "platform/sdl/animal_font_atlas.h"

namespace tess::art {
namespace {

constexpr const char* EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
// The play screen's backdrop behind the booster bar.
constexpr Color BOOSTER_BACKDROP{0.63f, 0.41f, 0.86f, 1};

int poolIndex(std::string_view animal) {
    const auto pool = animalPool();
    return static_cast<int>(std::find(pool.begin(), pool.end(), animal) - pool.begin());
}

std::string describe(const LookAlike& pair, std::string_view first, std::string_view second) {
    return std::string(first) + " and " + std::string(second) + " differ by " +
           std::to_string(pair.difference) + " for " + std::string(visionName(pair.vision));
}

// The animals as the desktop renders them from the emoji font, once.
class LookAlikeTiles : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!std::filesystem::exists(EMOJI_FONT)) return;
        ASSERT_EQ(TTF_Init(), 0);
        std::string error;
        auto rendered = sdl::renderAnimalAtlas(EMOJI_FONT, error);
        TTF_Quit();
        ASSERT_TRUE(rendered) << error;
        atlas_ = std::make_unique<AnimalAtlas>(std::move(*rendered));
        colours_ = std::make_unique<AnimalColours>(animalColours(*atlas_));
    }
    static void TearDownTestSuite() {
        atlas_.reset();
        colours_.reset();
    }
    void SetUp() override {
        if (!atlas_) GTEST_SKIP() << "no emoji font at " << EMOJI_FONT;
    }

    // How far apart two animals look on a theme's tiles, for one vision.
    static float apart(int theme, std::string_view first, std::string_view second, Vision v) {
        const SeenGlance bare = seenBy(tileGlance(*atlas_, theme, -1), v);
        return animalDifference(seenTile(tileGlance(*atlas_, theme, poolIndex(first)), v, bare),
                                seenTile(tileGlance(*atlas_, theme, poolIndex(second)), v, bare));
    }

    static std::string listed(const ColourFamily& family) {
        const auto pool = animalPool();
        std::string text;
        for (int animal : family.animals) text += std::string(pool[static_cast<size_t>(animal)]);
        return text + " are one colour family for " + std::string(visionName(family.vision)) +
               " (" + std::to_string(family.widest) + " apart at most)";
    }

    static std::unique_ptr<AnimalAtlas> atlas_;
    static std::unique_ptr<AnimalColours> colours_;
};

std::unique_ptr<AnimalAtlas> LookAlikeTiles::atlas_;
std::unique_ptr<AnimalColours> LookAlikeTiles::colours_;

std::vector<int> poolIndexes(const std::vector<std::string_view>& animals) {
    std::vector<int> indexes;
    for (std::string_view animal : animals) indexes.push_back(poolIndex(animal));
    return indexes;
}

TEST_F(LookAlikeTiles, BrownMammalsAndPaleAnimalsOnPaleTilesAreLookAlikes) {
    // Brown mammals side by side look alike to everyone; a horse, a hamster
    // and a giraffe on pale cream tiles are apart for typical vision but
    // wash out for a deuteranope. A frog, a penguin and a fox stay apart.
    struct Case {
        int theme;
        std::string_view first, second;
        Vision vision;
        bool alike;
    };
    const Case cases[] = {
        {89, "🦫", "🦥", Vision::Typical, true},
        {89, "🦣", "🐗", Vision::Deuteranopia, true},
        {29, "🐷", "🐹", Vision::Deuteranopia, true},
        {29, "🐴", "🦒", Vision::Typical, false},
        {29, "🐴", "🦒", Vision::Deuteranopia, true},
        {29, "🐹", "🦒", Vision::Typical, false},
        {29, "🐹", "🦒", Vision::Deuteranopia, true},
        {89, "🦫", "🐸", Vision::Deuteranopia, false},
        {89, "🦣", "🐧", Vision::Protanopia, false},
        {29, "🐷", "🦊", Vision::Deuteranopia, false},
        {29, "🐹", "🐧", Vision::Deuteranopia, false},
    };
    for (const Case& c : cases) {
        const float d = apart(c.theme, c.first, c.second, c.vision);
        EXPECT_EQ(d < LOOK_ALIKE_TILES_BELOW, c.alike)
            << c.first << " " << c.second << " on theme " << c.theme << ": " << d << " for "
            << visionName(c.vision);
    }
    // The same animal on the same tile is no different at all.
    EXPECT_EQ(apart(0, "🦊", "🦊", Vision::Typical), 0);
}

TEST_F(LookAlikeTiles, NoTwoAnimalsOfAnyThemeLookAlikeToCommonColourVisions) {
    // Every theme, not only those of the shipped levels' first plays: a
    // replay and the change-theme booster draw any of them, with all twenty
    // kinds on the largest boards.
    const auto pool = animalPool();
    for (int theme = 0; theme < themeCount(); ++theme) {
        for (const LookAlike& pair : lookAlikeTiles(*atlas_, theme, ANIMALS_PER_THEME)) {
            ADD_FAILURE() << "theme " << theme << ": "
                          << describe(pair, pool[themeAnimal(theme, pair.first)],
                                      pool[themeAnimal(theme, pair.second)]);
        }
    }
}

TEST_F(LookAlikeTiles, ThreeAnimalsOfOneColourFamilyAreOneTooManyForABoard) {
    // Each pair of brown mammals passes on outline, yet five of them make a
    // brown board. A hippo, a turkey and an eagle are apart in colour for
    // typical vision but one brownish grey for a deuteranope.
    struct Case {
        std::vector<std::string_view> board;
        size_t families;
        bool typicalToo;
    };
    const Case cases[] = {
        {{"🐻", "🦬", "🐗", "🦦", "🦛"}, 1, true},
        {{"🐗", "🦬", "🐸", "🐧", "🦊", "🐷"}, 0, false},
        {{"🦛", "🦃", "🦅"}, 1, false},
        {{"🐻", "🦊", "🐸", "🐧", "🦋", "🐷", "🐳"}, 0, false},
    };
    for (const Case& c : cases) {
        const std::vector<ColourFamily> families = colourFamilies(*colours_, poolIndexes(c.board));
        std::string seen;
        for (const ColourFamily& family : families) seen += listed(family) + "; ";
        EXPECT_EQ(families.empty(), c.families == 0) << c.board.front() << "...: " << seen;
        const bool typical = std::ranges::any_of(
            families, [](const ColourFamily& f) { return f.vision == Vision::Typical; });
        EXPECT_EQ(typical, c.typicalToo) << c.board.front() << "...: " << seen;
        for (const ColourFamily& family : families)
            EXPECT_LT(family.widest, SAME_COLOUR_FAMILY_BELOW);
    }
}

TEST_F(LookAlikeTiles, NoShippedLevelHoldsThreeAnimalsOfOneColourFamily) {
    // A level's first play shows kinds of its record on theme level - 1.
    const DirectoryResources levels(TESSALOO_ASSETS_DIR);
    for (int level = 1; level <= DEFAULT_MAX_LEVEL; ++level) {
        const std::optional<BoardJson> record = loadLevelRecord(levels, DEFAULT_MAX_LEVEL, level);
        ASSERT_TRUE(record) << "level " << level;
        std::set<int> kinds;
        for (int32_t piece : record->pieces) {
            if (piece >= 0) kinds.insert(piece);
        }
        std::vector<int> animals;
        for (int kind : kinds) animals.push_back(themeAnimal(level - 1, kind));
        for (const ColourFamily& family : colourFamilies(*colours_, animals)) {
            ADD_FAILURE() << "level " << level << ": " << listed(family);
        }
    }
}

TEST(LookAlikeBoosters, TheFourBoostersKeepApartByColour) {
    const std::string_view names[] = {"booster_change", "booster_search", "booster_swap",
                                      "booster_defuse"};
    std::vector<GlancePicture> buttons;
    for (std::string_view name : names)
        buttons.push_back(artGlance(*findArt(name), BOOSTER_BACKDROP));
    for (const LookAlike& pair : lookAlikeColours(buttons)) {
        ADD_FAILURE() << describe(pair, names[pair.first], names[pair.second]);
    }
    // A green and an orange button of equal lightness are one colour to
    // red-green colour-blind players, though distinct to everyone else.
    const auto blank = [](PixelCanvas&, Vec2) {};
    const std::vector<GlancePicture> greenAndOrange = {
        artGlance(discButton({0.4f, 0.9f, 0.6f, 1}, {0.1f, 0.65f, 0.4f, 1}, blank),
                  BOOSTER_BACKDROP),
        artGlance(discButton({1.0f, 0.65f, 0.4f, 1}, {0.9f, 0.35f, 0.2f, 1}, blank),
                  BOOSTER_BACKDROP)};
    const std::vector<LookAlike> alike = lookAlikeColours(greenAndOrange);
    ASSERT_EQ(alike.size(), 1u);
    EXPECT_NE(alike[0].vision, Vision::Typical);
}

}  // namespace
}  // namespace tess::art
