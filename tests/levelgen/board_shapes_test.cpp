// The board shapes of the level tool: even boards with holes on every size
// they allow, no two alike, and a level built on each of them that the steady
// player clears, with and without the board moving under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "scenes/headless_play.h"
#include "support/play_fixture.h"
#include "tools/autoplay/headless_autoplay.h"
#include "tools/levelgen/board_shapes.h"
#include "tools/levelgen/level_check.h"
#include "tools/levelgen/level_generate.h"

namespace tess {
namespace {

TEST(BoardShapes, EveryShapeGivesAnEvenBoardWithHolesOnEverySizeItAllows) {
    ASSERT_FALSE(boardShapes().empty());
    for (int32_t rows = SHAPE_MIN_ROWS; rows <= SHAPE_MAX_ROWS; rows += 2) {
        for (int32_t cols = SHAPE_MIN_COLS; cols <= SHAPE_MAX_COLS; ++cols) {
            std::map<std::vector<bool>, std::string_view> seen;
            for (const BoardShape& shape : boardShapes()) {
                const std::string size = std::string(shape.name) + " " + std::to_string(rows) +
                                         "x" + std::to_string(cols);
                const std::vector<bool> mask = shapeMask(shape, rows, cols);
                ASSERT_EQ(mask.size(), static_cast<size_t>(rows * cols)) << size;
                const auto occupied = std::count(mask.begin(), mask.end(), true);
                EXPECT_EQ(occupied % 2, 0) << size << ": " << occupied << " tiles";
                // A shape keeps at least a third of the board and leaves a hole.
                EXPECT_GE(occupied * 3, rows * cols) << size;
                EXPECT_LT(occupied, rows * cols) << size;
                const auto [twin, isNew] = seen.emplace(mask, shape.name);
                EXPECT_TRUE(isNew) << size << " is the same board as " << twin->second;
            }
        }
    }
}

TEST(BoardShapes, SizesOutsideTheLibrarysRangeAndUnknownNamesGiveNothing) {
    const BoardShape& diamond = *findBoardShape("diamond");
    for (const auto& [rows, cols] : {std::pair{7, 5}, {4, 5}, {14, 7}, {8, 4}, {8, 8}}) {
        EXPECT_TRUE(shapeMask(diamond, rows, cols).empty()) << rows << "x" << cols;
    }
    EXPECT_EQ(findBoardShape("Diamond"), nullptr);
    EXPECT_EQ(findBoardShape(""), nullptr);
    EXPECT_NE(boardShapeNames().find("heart"), std::string::npos);
}

class ShapedLevelTest : public test::PlayFixture {
  protected:
    ShapedLevelTest() : gen(board->gameObject().getComponent<LevelGenerate>()) {}

    // A timed level of the smallest difficulty on the shape, as the tool writes it.
    BoardJson shapedLevel(std::string_view shape, int32_t dir) {
        gen->SHAPE = shape;
        gen->autoDifficulty = 1;
        gen->autoHasDuration = true;
        gen->autoHasBangchuyen = dir == Board::DIR_BANGCHUYEN;
        gen->autoHasDir = dir != Board::DIR_NONE;
        gen->ROCKET_COUNT = 2;
        gen->generateAuto();
        return gen->toJson();
    }

    LevelGenerate* gen;
};

TEST_F(ShapedLevelTest, ALevelOnEveryShapeHoldsPairsOnlyOnItsCellsAndIsWon) {
    for (const BoardShape& shape : boardShapes()) {
        for (const int32_t dir : {Board::DIR_NONE, Board::DIR_LEFT, Board::DIR_BANGCHUYEN}) {
            const std::string what = std::string(shape.name) + " dir " + std::to_string(dir);
            const BoardJson level = shapedLevel(shape.name, dir);
            const std::vector<bool> mask = shapeMask(shape, level.R, level.C);
            ASSERT_EQ(level.pieces.size(), mask.size()) << what;
            int32_t tiles = 0;
            for (size_t k = 0; k < mask.size(); ++k) {
                EXPECT_EQ(level.pieces[k] != NUMBER_NONE, mask[k]) << what << " cell " << k;
                tiles += mask[k];
            }
            EXPECT_TRUE(unpairedValues(level).empty()) << what;
            EXPECT_EQ(level.duration, tiles * LevelGenerate::SECONDS_PER_TILE) << what;

            bool won = false;
            for (uint64_t seed = 1; seed <= 3 && !won; ++seed) {
                AutoplaySettings settings;
                settings.seed = seed;
                settings.thinkSeconds = 0.5f;  // a quick player: a third of the frames to step
                won = autoplayLevel(makeHeadlessPlay, level, settings).outcome == LevelOutcome::Won;
            }
            EXPECT_TRUE(won) << what << " was lost on seeds 1 to 3";
        }
    }
}

}  // namespace
}  // namespace tess
