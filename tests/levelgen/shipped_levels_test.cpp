// The level set the game ships: every record from the tutorial to the last
// level is there, well formed and paired, and the tutorial plays.
#include <gtest/gtest.h>

#include "game/board/level_loader.h"
#include "tools/levelgen/level_check.h"
#include "tools/levelgen/level_file.h"

namespace tess {
namespace {

TEST(ShippedLevels, EveryLevelFromZeroToTheLastPassesTheCheck) {
    const std::vector<LevelProblem> problems =
        checkLevelFolder(packagedLevelFolder(), DEFAULT_MAX_LEVEL);
    for (const LevelProblem& p : problems)
        ADD_FAILURE() << "Level_" << p.level << ": " << p.message;
}

}  // namespace
}  // namespace tess
