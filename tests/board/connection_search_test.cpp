/*
 * Checks the path search between two cells, and the test for a stuck board, on boards drawn as
 * text. drawGrid builds the TileGrid, cellOf finds the pair in the drawing and stepsOf spells the
 * expected path. One table drives both the reference search and the reusable WaySearch, so they
 * must agree down to the order of steps, and canJoin is held to the same table. Path finding
 * depends on which cells are occupied, not on equal values: S and T differ, yet they are joined.
 */
#include "game/board/connection_search.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/board/tile_values.h"

namespace tess {
namespace {

// Boards are drawn top row first, as on screen: '.' no tile, 'S' and 'T' the
// pair searched, '#' a tile unlike every other, '?' a tile whose value was
// edited to NUMBER_NONE, 'r' a rocket, any other letter a tile of its kind.
using Drawing = std::vector<std::string>;

TileGrid drawGrid(const Drawing& rows) {
    const int32_t height = static_cast<int32_t>(rows.size());
    TileGrid grid(height, height == 0 ? 0 : static_cast<int32_t>(rows[0].size()));
    // Counts up from 1000, so every '#' has a value of its own, clear of the letters' 0 to 25, and
    // never forms an equal pair.
    int32_t unlike = 1000;
    for (int32_t row = 0; row < grid.rows(); ++row) {
        const std::string& line = rows[height - 1 - row];
        for (int32_t col = 0; col < grid.cols(); ++col) {
            const char mark = line[col];
            // Only '.' leaves a cell unoccupied; '?' is placed with NUMBER_NONE and therefore
            // still stands in the way.
            if (mark == '.') continue;
            const int32_t value = mark == '#'   ? unlike++
                                  : mark == '?' ? NUMBER_NONE
                                  : mark == 'r' ? NUMBER_ROCKET
                                                : mark - 'A';
            grid.place(row, col, value);
        }
    }
    return grid;
}

Cell cellOf(const Drawing& rows, char mark) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const size_t col = rows[i].find(mark);
        if (col != std::string::npos) {
            return {static_cast<int32_t>(rows.size() - 1 - i), static_cast<int32_t>(col)};
        }
    }
    // The fatal gtest macros cannot be used in a function that returns a value, so this records
    // the failure and the caller goes on with a default Cell.
    ADD_FAILURE() << "no " << mark << " in the drawing";
    return {};
}

// "DRRRU" spells DOWN, RIGHT, RIGHT, RIGHT, UP.
std::vector<int32_t> stepsOf(const std::string& letters) {
    std::vector<int32_t> steps;
    for (const char letter : letters) {
        steps.push_back(letter == 'U'   ? Way::UP
                        : letter == 'D' ? Way::DOWN
                        : letter == 'L' ? Way::LEFT
                                        : Way::RIGHT);
    }
    return steps;
}

// One row of the path table. angleCount is the number of changes of direction, 3 for LUUURRRRD,
// and is not read when steps holds no value.
struct SearchCase {
    const char* name;
    Drawing board;
    bool needCheckFail;
    std::optional<std::string> steps;  // none: the pair cannot be joined
    int32_t angleCount;
};

// The boards are drawn one row per line, so the formatter keeps off them.
// clang-format off
const std::vector<SearchCase>& searchCases() {
    // The shortest path within the turn limit wins; the limit is two turns normally, and rows with
    // needCheckFail set reach three. Equal lengths are settled by the first differing step, in the
    // order LEFT, RIGHT, DOWN, UP, not by fewer turns: from (0, 0) to (1, 2), RUR with two turns
    // beats URR with one. The ring one cell outside the grid is free to walk, so DRRRU runs along
    // row -1.
    static const std::vector<SearchCase> cases = {
        {"side by side: one step beats the longer path that starts LEFT",
         {"....",
          ".ST.",
          "...."},
         false, "R", 0},
        {"same row blocked around: out onto ring row -1 and back",
         {"####",
          "S##T"},
         false, "DRRRU", 2},
        {"ends of the top row of a full grid: along ring row ROW",
         {"S###T",
          "#####",
          "#####"},
         false, "URRRRD", 2},
        {"opposite corners of a full grid need three turns",
         {"###T",
          "####",
          "S###"},
         false, std::nullopt, 0},
        {"opposite corners, failed path: LEFT first wins over DOWN first, via a ring corner",
         {"###T",
          "####",
          "S###"},
         true, "LUUURRRRD", 3},
        {"equal length: LEFT before RIGHT",
         {".T.",
          ".#.",
          ".S."},
         false, "LUUR", 2},
        {"equal length: RIGHT before DOWN",
         {"S.",
          ".T"},
         false, "RD", 1},
        {"equal length: DOWN before UP",
         {"...",
          "S#T",
          "..."},
         false, "DRRU", 2},
        {"more turns are taken when the step sequence comes first",
         {"..T",
          "S.#"},
         false, "RUR", 2},
        {"shortest path has three turns: none under the normal limit",
         {"##T",
          "#..",
          "S.#"},
         false, std::nullopt, 0},
        {"shortest path has three turns: the failed path",
         {"##T",
          "#..",
          "S.#"},
         true, "RURU", 3},
        {"a tile edited to no value still blocks",
         {"#####",
          "#S?T#",
          "#####"},
         true, std::nullopt, 0},
        {"single row: around the ring",
         {"S#T"},
         false, "DRRU", 2},
        {"single column: straight through the gap",
         {"T",
          ".",
          "S"},
         false, "UU", 0},
    };
    return cases;
}
// clang-format on

using FindWay = std::function<std::optional<Way>(const TileGrid&, Cell, Cell, bool)>;

struct Implementation {
    const char* name;
    FindWay findWay;
};

std::vector<Implementation> implementations() {
    // Copies of the lambda share this one search and keep it alive after the function returns. It
    // is reused for every case, so state left over from an earlier board would show as a wrong
    // path.
    const auto search = std::make_shared<WaySearch>();
    return {{"reference", findWayReference},
            {"fast", [search](const TileGrid& grid, Cell from, Cell to, bool needCheckFail) {
                 return search->findWay(grid, from, to, needCheckFail);
             }}};
}

class FindWayTest : public testing::TestWithParam<Implementation> {};

TEST_P(FindWayTest, ReturnsThePathOfTheTable) {
    for (const SearchCase& test : searchCases()) {
        SCOPED_TRACE(test.name);
        const Cell from = cellOf(test.board, 'S');
        const Cell to = cellOf(test.board, 'T');
        const std::optional<Way> way =
            GetParam().findWay(drawGrid(test.board), from, to, test.needCheckFail);
        if (!test.steps) {
            EXPECT_FALSE(way);
            continue;
        }
        ASSERT_TRUE(way);
        EXPECT_EQ(way->tail, stepsOf(*test.steps));
        EXPECT_EQ(way->angleCount, test.angleCount);
        // S and T are different cells in each row of the table, so tail has at least one step and
        // back() is valid.
        EXPECT_EQ(way->currentDirection, way->tail.back());
        EXPECT_EQ(way->r, to.row);
        EXPECT_EQ(way->c, to.col);
        EXPECT_EQ(way->startPos, from);
        EXPECT_EQ(way->needCheckFail, test.needCheckFail);
    }
}

TEST_P(FindWayTest, SameCellIsAPathOfNoSteps) {
    const TileGrid grid = drawGrid({"S#"});
    const std::optional<Way> way = GetParam().findWay(grid, {0, 0}, {0, 0}, true);
    ASSERT_TRUE(way);
    // A Way fresh from its start cell, with only the flag changed, so comparing whole objects also
    // catches a stray step or turn.
    Way expected(Cell{0, 0});
    expected.needCheckFail = true;
    EXPECT_EQ(*way, expected);
}

TEST_P(FindWayTest, CellOutsideTheGridFindsNothing) {
    const TileGrid grid = drawGrid({"S.", ".T"});
    // The first four lie on the ring, which a path may cross but not start or end on; the last is
    // far outside.
    for (const Cell outside : {Cell{-1, 0}, Cell{0, 2}, Cell{2, 1}, Cell{0, -1}, Cell{99, 99}}) {
        EXPECT_FALSE(GetParam().findWay(grid, outside, {0, 1}, true));
        EXPECT_FALSE(GetParam().findWay(grid, {1, 0}, outside, true));
    }
    // An empty grid has no cell (0, 0), so even equal ends find nothing.
    EXPECT_FALSE(GetParam().findWay(TileGrid(), {0, 0}, {0, 0}, false));
}

INSTANTIATE_TEST_SUITE_P(BothSearches, FindWayTest, testing::ValuesIn(implementations()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanJoinTest, AgreesWithTheNormalLimitRowsOfTheTable) {
    WaySearch search;
    for (const SearchCase& test : searchCases()) {
        // canJoin takes no needCheckFail and keeps to the normal limit, so the other rows do not
        // apply to it.
        if (test.needCheckFail) continue;
        SCOPED_TRACE(test.name);
        const TileGrid grid = drawGrid(test.board);
        const Cell from = cellOf(test.board, 'S');
        const Cell to = cellOf(test.board, 'T');
        EXPECT_EQ(search.canJoin(grid, from, to), test.steps.has_value());
        // A path walked backwards has the same number of turns, so the answer must not depend on
        // which end comes first.
        EXPECT_EQ(search.canJoin(grid, to, from), test.steps.has_value());
    }
}

TEST(CanJoinTest, DegenerateCells) {
    WaySearch search;
    const TileGrid grid = drawGrid({"S.", ".T"});
    EXPECT_TRUE(search.canJoin(grid, {1, 0}, {1, 0}));
    EXPECT_FALSE(search.canJoin(grid, {1, 0}, {1, 2}));
    EXPECT_FALSE(search.canJoin(grid, {-1, 0}, {0, 1}));
    EXPECT_FALSE(search.canJoin(TileGrid(), {0, 0}, {0, 0}));
}

// A board is stuck when it has tiles but no equal pair that can be joined within two turns.
struct StuckCase {
    const char* name;
    Drawing board;
    bool stuck;
};

TEST(CheckNeedSwapTest, BothVersionsAgreeWithTheTable) {
    // Here values do matter. In AB over BA both equal pairs are diagonal on a full grid and need
    // three turns, so the board is stuck, while A##A joins along the ring with two. The last two
    // rows differ only in the middle cell: a tile without a value blocks, an empty cell does not.
    const std::vector<StuckCase> cases = {
        {"empty board", {"...", "..."}, false},
        {"one tile", {"...", ".A."}, true},
        {"equal tiles side by side", {"###", "#AA", "###"}, false},
        {"only unequal tiles", {"AB", "CD"}, true},
        {"the only pairs need three turns", {"AB", "BA"}, true},
        {"equal tiles joined through the ring", {"A##A"}, false},
        {"a pair of rockets is a move", {"###", "r.r", "###"}, false},
        {"a pair of rockets needing three turns is none", {"###", "r#r", "###"}, true},
        {"a tile edited to no value blocks the pair", {"#####", "#A?A#", "#####"}, true},
        {"the same pair with the cell empty", {"#####", "#A.A#", "#####"}, false},
    };
    WaySearch search;
    for (const StuckCase& test : cases) {
        SCOPED_TRACE(test.name);
        const TileGrid grid = drawGrid(test.board);
        EXPECT_EQ(search.checkNeedSwap(grid), test.stuck);
        EXPECT_EQ(checkNeedSwapReference(grid), test.stuck);
    }
    // Without cells there is no tile left to join, so this counts as not stuck, unlike a board
    // with one tile.
    EXPECT_FALSE(search.checkNeedSwap(TileGrid()));
    EXPECT_FALSE(checkNeedSwapReference(TileGrid()));
}

}  // namespace
}  // namespace tess
