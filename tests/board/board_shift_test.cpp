#include <gtest/gtest.h>

#include <vector>

#include "support/play_fixture.h"
#include "tools/levelgen/board_shapes.h"

namespace tess {
namespace {

using test::PlayFixture;
using test::recordFromRows;

class BoardShiftTest : public PlayFixture {
  protected:
    // Plays a board whose tiles all differ (values are their start positions)
    // and applies one shift.
    std::vector<std::vector<int32_t>> shifted(const std::vector<std::vector<int32_t>>& rowsTopFirst,
                                              int32_t dir, int32_t turn) {
        board->playLevel(recordFromRows(rowsTopFirst));
        board->dir = dir;
        board->turn = turn;
        board->doDir();
        std::vector<std::vector<int32_t>> out;
        for (int r = board->ROW - 1; r >= 0; --r) {
            std::vector<int32_t> row;
            for (int c = 0; c < board->COL; ++c) {
                const Piece* p = tile(r, c);
                row.push_back(p ? p->number : NUMBER_NONE);
            }
            out.push_back(row);
        }
        return out;
    }
};

using Rows = std::vector<std::vector<int32_t>>;
constexpr int32_t E = NUMBER_NONE;

TEST_F(BoardShiftTest, DoonfMovesEmptiesToTheEndKeepingTileOrder) {
    board->playLevel(recordFromRows({{1, 2, 3}}));
    Piece* a = tile(0, 0);
    Piece* b = tile(0, 1);
    Piece* c = tile(0, 2);
    EXPECT_EQ(Board::doonf({nullptr, a, nullptr, nullptr, b, c, nullptr}),
              (std::vector<Piece*>{a, b, c, nullptr, nullptr, nullptr, nullptr}));
    EXPECT_EQ(Board::doonf({nullptr, nullptr}), (std::vector<Piece*>{nullptr, nullptr}));
    EXPECT_EQ(Board::doonf({}), std::vector<Piece*>{});
}

TEST_F(BoardShiftTest, SlidesGatherTilesAtOneEdgeInTheirOrder) {
    EXPECT_EQ(shifted({{1, E, 2, E}}, Board::DIR_LEFT, 1), (Rows{{1, 2, E, E}}));
    EXPECT_EQ(shifted({{1, E, 2, E}}, Board::DIR_RIGHT, 1), (Rows{{E, E, 1, 2}}));
    EXPECT_EQ(shifted({{E, E}, {E, 3}, {4, E}}, Board::DIR_UP, 1), (Rows{{4, 3}, {E, E}, {E, E}}));
    EXPECT_EQ(shifted({{4, E}, {E, 3}, {E, E}}, Board::DIR_DOWN, 1),
              (Rows{{E, E}, {E, E}, {4, 3}}));
    EXPECT_EQ(shifted({{1, E, 2}}, Board::DIR_NONE, 1), (Rows{{1, E, 2}}));
    EXPECT_EQ(shifted({{1, E, 2}}, 7, 1), (Rows{{1, E, 2}}));  // unused codes shift nothing
}

TEST_F(BoardShiftTest, MixCyclesLeftUpRightDownWithTheTurn) {
    const Rows start{{E, E, E}, {E, 5, E}, {E, E, E}};
    EXPECT_EQ(shifted(start, Board::DIR_MIX, 4), (Rows{{E, E, E}, {5, E, E}, {E, E, E}}));
    EXPECT_EQ(shifted(start, Board::DIR_MIX, 5), (Rows{{E, 5, E}, {E, E, E}, {E, E, E}}));
    EXPECT_EQ(shifted(start, Board::DIR_MIX, 6), (Rows{{E, E, E}, {E, E, 5}, {E, E, E}}));
    EXPECT_EQ(shifted(start, Board::DIR_MIX, 7), (Rows{{E, E, E}, {E, E, E}, {E, 5, E}}));
}

TEST_F(BoardShiftTest, RingsTurnAlternatelyAndTheCentreStays) {
    // 2 x 2: (0,0) -> (0,1) -> (1,1) -> (1,0), counter-clockwise.
    EXPECT_EQ(shifted({{4, 3}, {1, 2}}, Board::DIR_BANGCHUYEN, 1), (Rows{{3, 2}, {4, 1}}));
    // 3 x 3: one ring of eight; the centre never moves.
    EXPECT_EQ(shifted({{7, 6, 5}, {8, 0, 4}, {1, 2, 3}}, Board::DIR_BANGCHUYEN, 1),
              (Rows{{6, 5, 4}, {7, 0, 3}, {8, 1, 2}}));
    // 4 x 4: the outer ring counter-clockwise, the inner 2 x 2 clockwise.
    EXPECT_EQ(shifted({{10, 9, 8, 7}, {11, 16, 15, 6}, {12, 13, 14, 5}, {1, 2, 3, 4}},
                      Board::DIR_BANGCHUYEN, 1),
              (Rows{{9, 8, 7, 6}, {10, 13, 16, 5}, {11, 14, 15, 4}, {12, 1, 2, 3}}));
    // One row: no ring, nothing turns.
    EXPECT_EQ(shifted({{1, 2, 3}}, Board::DIR_BANGCHUYEN, 1), (Rows{{1, 2, 3}}));
}

// A shaped board: the holes travel round with their rings, no tile is lost or
// doubled, and after as many turns as both rings' lengths have in common
// (22 and 14 cells on 8 x 5) every tile is back in its cell.
TEST_F(BoardShiftTest, RingsCarryAShapesHolesRoundAndBringTheBoardBackWhole) {
    const std::vector<bool> mask = shapeMask(*findBoardShape("arrow"), 8, 5);
    BoardJson record;
    record.R = 8;
    record.C = 5;
    for (size_t k = 0; k < mask.size(); ++k) {
        record.pieces.push_back(mask[k] ? static_cast<int32_t>(k % 20) : NUMBER_NONE);
    }
    board->playLevel(record);
    std::vector<const Piece*> start;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 5; ++c) start.push_back(tile(r, c));
    }
    const int tiles = tileCount();
    board->dir = Board::DIR_BANGCHUYEN;
    for (int step = 1; step <= 154; ++step) {
        board->doDir();
        ASSERT_EQ(tileCount(), tiles) << "after turn " << step;
        std::vector<const Piece*> now;
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 5; ++c) {
                const Piece* p = tile(r, c);
                if (p) {
                    EXPECT_TRUE(p->row == r && p->col == c) << "after turn " << step;
                }
                now.push_back(p);
            }
        }
        if (step == 1) {
            EXPECT_NE(now, start);
        } else if (step == 154) {
            EXPECT_EQ(now, start);
        }
    }
}

TEST_F(BoardShiftTest, RingRotationMovesCellsAtOnceAndSlidesOnlyAfterTheGlide) {
    // Boards with a joinable pair, so no repair shuffle moves anything.
    board->playLevel(recordFromRows({{1, 1}, {2, 2}}));
    board->dir = Board::DIR_BANGCHUYEN;
    Piece* moving = tile(0, 0);
    EXPECT_FLOAT_EQ(board->doDir(), 1.0f);
    EXPECT_EQ(moving->col, 1);  // the rotation updates row/col at once
    board->playLevel(recordFromRows({{1, E, 1}}));
    board->dir = Board::DIR_LEFT;
    Piece* slid = tile(0, 2);
    board->doDir();
    EXPECT_EQ(tile(0, 1), slid);
    EXPECT_EQ(slid->col, 2);  // a slide leaves row/col to the arrangement 0.5 s later
    advance(0.55f);
    EXPECT_EQ(slid->col, 1);
    advance(0.6f);
    const Vec3 at = slid->gameObject().worldPosition();
    EXPECT_NEAR(at.x, board->getPosition(0, 1).x, 1e-3f);
}

}  // namespace
}  // namespace tess
