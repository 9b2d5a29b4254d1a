// The desktop's animals: the atlas baked at build time, with the font and
// then drawn tokens behind it when the file is missing or damaged.
#include "platform/sdl/emoji_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "art/animal_themes.h"
#include "engine/log.h"
#include "platform/sdl/animal_font_atlas.h"

namespace tess::sdl {
namespace {

namespace fs = std::filesystem;

// Checks the atlas from two sides: its pixels against a fresh render of the font, and the source
// it ends up with when files are absent or cut short. Both tests share a fixture that owns a
// scratch folder, the font library's initialisation and a software renderer, so no window is
// needed. The fallback test runs a table of file pairs through the constructor and reads back the
// source, the texture, the last animal's cell and the captured log.
constexpr const char* EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
const fs::path BAKED = fs::path(TESSALOO_BUILT_ASSETS_DIR) / "art" / "animals.atlas";

class EmojiAtlasTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    EmojiAtlasTest()
        : dir_(fs::temp_directory_path() / ("tess-emoji-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~EmojiAtlasTest() override {
        // The renderer draws into the surface's pixels, so it has to go first.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
        fs::remove_all(dir_);
    }

    fs::path dir_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// The desktop shows exactly what it rendered from the font before the bake.
TEST_F(EmojiAtlasTest, TheBakedAtlasHoldsThePixelsTheFontRenders) {
    // The skip ends only this test; the fallback test adapts to a machine without the font.
    if (!fs::exists(EMOJI_FONT)) GTEST_SKIP() << "no emoji font at " << EMOJI_FONT;
    std::string error;
    const auto baked = art::readAnimalAtlas(BAKED, error);
    ASSERT_TRUE(baked) << error;
    const auto rendered = renderAnimalAtlas(EMOJI_FONT, error);
    ASSERT_TRUE(rendered) << error;
    EXPECT_EQ(baked->width, rendered->width);
    EXPECT_EQ(baked->height, rendered->height);
    ASSERT_EQ(baked->cells.size(), rendered->cells.size());
    EXPECT_TRUE(baked->rgba == rendered->rgba);
}

TEST_F(EmojiAtlasTest, FallsBackToTheFontThenToTokensWithOneLineEach) {
    const bool fontHere = fs::exists(EMOJI_FONT);
    const fs::path damaged = dir_ / "damaged.atlas";
    {
        std::ifstream in(BAKED, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes.resize(bytes.size() / 2);  // the pixels cut off half way
        // The temporary stream closes at the end of this statement, so the whole file is written
        // before an atlas opens it.
        std::ofstream(damaged, std::ios::binary) << bytes;
    }
    struct Case {
        fs::path baked;
        std::string font;
        EmojiAtlas::Source expected;
        const char* logged;  // none when nothing is wrong
    };
    const fs::path missing = dir_ / "missing.atlas";
    const std::string noFont = (dir_ / "no-font.ttf").string();
    const EmojiAtlas::Source fontOrTokens =
        fontHere ? EmojiAtlas::Source::Font : EmojiAtlas::Source::Tokens;
    const Case cases[] = {
        {BAKED, noFont, EmojiAtlas::Source::Baked, nullptr},
        {missing, EMOJI_FONT, fontOrTokens, "rendering the animals from the emoji font"},
        {damaged, EMOJI_FONT, fontOrTokens, "pixel bytes"},
        {{}, EMOJI_FONT, fontOrTokens, nullptr},
        {missing, noFont, EmojiAtlas::Source::Tokens, "drawing animal tokens instead"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each row, in place before the atlas is built, keeps one row's
        // messages from satisfying the next.
        LogCapture log;
        const EmojiAtlas atlas(renderer_, c.baked, c.font);
        EXPECT_EQ(atlas.source(), c.expected) << c.baked << " " << c.font;
        ASSERT_NE(atlas.texture(), nullptr);
        // Cells count from zero, so the pool's size less one reaches the last animal.
        const SDL_Rect& last = atlas.cell(static_cast<int>(art::animalPool().size()) - 1);
        EXPECT_GT(last.w, 0);
        // A row with no expected message must log nothing, unless it expects tokens: without the
        // font, the empty-path row ends there and its log goes unchecked.
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.baked;
            EXPECT_TRUE(c.baked.empty() || log.contains(c.baked.string())) << c.baked;
        } else if (c.expected != EmojiAtlas::Source::Tokens) {
            EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        }
    }
}

}  // namespace
}  // namespace tess::sdl
