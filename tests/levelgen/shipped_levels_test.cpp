// The level set the game ships: every record from the tutorial to the last
// level is there, well formed, paired and unlike any other, the tutorial
// plays, and the first levels start gently.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game/board/board.h"
#include "game/board/level_loader.h"
#include "scenes/headless_play.h"
#include "tools/levelgen/level_check.h"
#include "tools/levelgen/level_file.h"

namespace tess {
namespace {

std::optional<BoardJson> shipped(int32_t level) {
    return readLevelFile(levelFilePath(packagedLevelFolder(), level)).record;
}

TEST(ShippedLevels, EveryLevelFromZeroToTheLastPassesTheCheck) {
    const std::vector<LevelProblem> problems =
        checkLevelFolder(makeHeadlessPlay, packagedLevelFolder(), DEFAULT_MAX_LEVEL);
    for (const LevelProblem& p : problems)
        ADD_FAILURE() << "Level_" << p.level << ": " << p.message;
}

// No shifting board or more than two rockets before level 5, no bomb before level 10.
TEST(ShippedLevels, TheFirstLevelsNeitherShiftNorBombAndCarryFewRockets) {
    for (int32_t level = 1; level < 10; ++level) {
        const std::optional<BoardJson> record = shipped(level);
        ASSERT_TRUE(record) << level;
        EXPECT_TRUE(record->bombs.empty()) << level;
        if (level >= 5) continue;
        EXPECT_FALSE(record->needRandomDir) << level;
        EXPECT_TRUE(std::all_of(record->dirs.begin(), record->dirs.end(), [](const DirJson& d) {
            return d.value == Board::DIR_NONE;
        })) << level;
        EXPECT_LE(std::count(record->pieces.begin(), record->pieces.end(), NUMBER_ROCKET), 2)
            << level;
    }
}

TEST(ShippedLevels, MostLevelsFromTheThirdOnStandOnAShape) {
    int32_t shaped = 0;
    int32_t levels = 0;
    for (int32_t level = 3; level <= DEFAULT_MAX_LEVEL; ++level, ++levels) {
        const std::optional<BoardJson> record = shipped(level);
        ASSERT_TRUE(record) << level;
        shaped += std::count(record->pieces.begin(), record->pieces.end(), NUMBER_NONE) > 0;
    }
    EXPECT_GT(2 * shaped, levels) << shaped << " of " << levels;
}

}  // namespace
}  // namespace tess
