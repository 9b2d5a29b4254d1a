// Levels whose shift or bomb schedules hold odd values still play: inert
// codes shift nothing, turns that never come never fire, and a fuse of zero
// or less never counts down.
#include <gtest/gtest.h>

#include "support/headless_fixture.h"

namespace tess {
namespace {

using test::HeadlessFixture;
using test::levelFromText;

class PuzzleOddSchedules : public HeadlessFixture {};

TEST_F(PuzzleOddSchedules, InertDirectionCodesAndNegativeTurnsShiftNothing) {
    for (const int32_t code : {6, 7, 8, 9, 10, 12, -1, 1000}) {
        BoardJson level = levelFromText(9, {"a.b.", "a.b.", "cdcd"});
        level.dirs = {{0, code}, {-4, Board::DIR_LEFT}};
        playLevel(level);
        EXPECT_EQ(board().dir, code);
        tapPair(2, 0, 1, 0);  // the two a's, stacked
        stepSeconds(2.0f);
        EXPECT_EQ(boardText(), (std::vector<std::string>{"..b.", "..b.", "cdcd"})) << code;
        EXPECT_EQ(board().outcome, LevelOutcome::Playing);
    }
}

TEST_F(PuzzleOddSchedules, AFuseOfZeroOrLessNeverCountsDownOrBlows) {
    for (const float fuse : {0.0f, -5.0f}) {
        BoardJson level = levelFromText(9, {"ab", "ab"});
        level.bombs = {{0, fuse}, {-2, 3.0f}};
        playLevel(level);
        stepSeconds(10.0f);
        EXPECT_EQ(countSound("bomb_explosion"), 0) << fuse;
        EXPECT_EQ(board().outcome, LevelOutcome::Playing) << fuse;
        tapPair(0, 0, 1, 0);
        tapPair(0, 1, 1, 1);
        stepSeconds(3.0f);
        EXPECT_EQ(board().outcome, LevelOutcome::Won) << fuse;
    }
}

}  // namespace
}  // namespace tess
