// The fast search against the reference on random boards of every size from 1x1
// to 12x7 and every density from empty to full: the whole Way must match.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/random.h"
#include "game/board/connection_search.h"
#include "game/board/tile_values.h"

namespace tess {
namespace {

constexpr int BOARD_COUNT = 4000;
constexpr int PAIRS_PER_BOARD = 4;

struct RandomBoard {
    TileGrid grid;
    std::vector<Cell> tiles;
};

// Few kinds make many equal and joinable pairs; many kinds make stuck boards.
// Now and then a tile is a rocket or an edited tile holding NUMBER_NONE.
RandomBoard randomBoard(Random& random, int index) {
    RandomBoard board{TileGrid(random.randInt(1, 13), random.randInt(1, 8)), {}};
    const int fillPercent = (index % 11) * 10;
    const int kinds = random.randInt(0, 2) == 0 ? random.randInt(1, 4) : random.randInt(4, 40);
    for (int32_t row = 0; row < board.grid.rows(); ++row) {
        for (int32_t col = 0; col < board.grid.cols(); ++col) {
            if (random.randInt(0, 100) >= fillPercent) continue;
            const int draw = random.randInt(0, kinds + 2);
            const int32_t value = draw < kinds ? draw : draw == kinds ? NUMBER_ROCKET : NUMBER_NONE;
            board.grid.place(row, col, value);
            board.tiles.push_back({row, col});
        }
    }
    return board;
}

Cell randomCell(Random& random, const TileGrid& grid) {
    return {random.randInt(0, grid.rows()), random.randInt(0, grid.cols())};
}

// What any returned path must be, checked step by step without either search:
// unit steps through ring or empty cells to `to`, never back, within the turns.
void expectValidPath(const TileGrid& grid, const Way& way, Cell from, Cell to, bool needCheckFail) {
    EXPECT_EQ(way.startPos, from);
    EXPECT_EQ(way.needCheckFail, needCheckFail);
    Cell at = from;
    int32_t previous = 0;
    int32_t turns = 0;
    for (size_t i = 0; i < way.tail.size(); ++i) {
        const int32_t step = way.tail[i];
        ASSERT_TRUE(Way::mayFollow(previous, step)) << "step " << i;
        if (previous != 0 && step != previous) ++turns;
        previous = step;
        at.row += step == Way::UP ? 1 : step == Way::DOWN ? -1 : 0;
        at.col += step == Way::RIGHT ? 1 : step == Way::LEFT ? -1 : 0;
        ASSERT_TRUE(at.row >= -1 && at.row <= grid.rows() && at.col >= -1 && at.col <= grid.cols())
            << "step " << i << " leaves the ring";
        const bool last = i + 1 == way.tail.size();
        if (!last && grid.inside(at.row, at.col)) {
            ASSERT_FALSE(grid.occupied(at.row, at.col)) << "step " << i << " enters a tile";
        }
        ASSERT_EQ(at == to, last) << "step " << i;
    }
    EXPECT_EQ(at, to);
    EXPECT_EQ(way.r, to.row);
    EXPECT_EQ(way.c, to.col);
    EXPECT_EQ(way.currentDirection, previous);
    EXPECT_EQ(way.angleCount, turns);
    EXPECT_LE(turns, Way::turnLimit(needCheckFail));
}

std::string describe(const TileGrid& grid, Cell from, Cell to) {
    std::string text = "from " + std::to_string(from.row) + "," + std::to_string(from.col) +
                       " to " + std::to_string(to.row) + "," + std::to_string(to.col) + "\n";
    for (int32_t row = grid.rows() - 1; row >= 0; --row) {
        for (int32_t col = 0; col < grid.cols(); ++col) {
            text += grid.occupied(row, col) ? std::to_string(grid.value(row, col)) + " " : ". ";
        }
        text += "\n";
    }
    return text;
}

TEST(SearchDifferentialTest, FastSearchReturnsTheReferenceWay) {
    Random random(20240611);
    WaySearch search;  // one for all sizes, as a board reuses its own
    int found[2] = {0, 0};
    int missed[2] = {0, 0};
    for (int index = 0; index < BOARD_COUNT; ++index) {
        const RandomBoard board = randomBoard(random, index);
        if (board.tiles.size() < 2) continue;
        for (int pair = 0; pair <= PAIRS_PER_BOARD; ++pair) {
            const Cell from = board.tiles[random.randInt(0, board.tiles.size())];
            Cell to = board.tiles[random.randInt(0, board.tiles.size())];
            // The last pair may be anything inside: equal cells or empty ones.
            if (pair == PAIRS_PER_BOARD) {
                to = randomCell(random, board.grid);
            } else if (to == from) {
                continue;
            }
            SCOPED_TRACE(describe(board.grid, from, to));
            for (const bool needCheckFail : {false, true}) {
                SCOPED_TRACE(needCheckFail ? "failed-path limit" : "normal limit");
                const std::optional<Way> expected =
                    findWayReference(board.grid, from, to, needCheckFail);
                const std::optional<Way> actual =
                    search.findWay(board.grid, from, to, needCheckFail);
                ASSERT_EQ(actual.has_value(), expected.has_value());
                if (expected) {
                    ASSERT_EQ(actual->tail, expected->tail);
                    ASSERT_EQ(*actual, *expected);
                    expectValidPath(board.grid, *expected, from, to, needCheckFail);
                    if (HasFatalFailure()) return;
                }
                ++(expected ? found : missed)[needCheckFail];
                if (!needCheckFail) {
                    ASSERT_EQ(search.canJoin(board.grid, from, to), expected.has_value());
                    ASSERT_EQ(search.canJoin(board.grid, to, from), expected.has_value());
                }
            }
        }
    }
    // The boards must exercise every outcome, or the comparison proves little.
    for (const bool needCheckFail : {false, true}) {
        EXPECT_GT(found[needCheckFail], 1000);
        EXPECT_GT(missed[needCheckFail], 1000);
    }
}

TEST(SearchDifferentialTest, CheckNeedSwapMatchesTheReference) {
    Random random(77031);
    WaySearch search;
    int stuck = 0;
    int movable = 0;
    for (int index = 0; index < BOARD_COUNT; ++index) {
        const RandomBoard board = randomBoard(random, index);
        const bool expected = checkNeedSwapReference(board.grid);
        ASSERT_EQ(search.checkNeedSwap(board.grid), expected) << describe(board.grid, {}, {});
        ++(expected ? stuck : movable);
    }
    EXPECT_GT(stuck, 500);
    EXPECT_GT(movable, 500);
}

}  // namespace
}  // namespace tess
