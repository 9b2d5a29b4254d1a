// The connection search, reference against fast, on the boards that cost the
// most: full and half-empty 12x7 boards, an empty one with two tiles, and the
// deadlock check of a stuck board (every pair tried, none joinable).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/random.h"
#include "game/board/connection_search.h"
#include "game/board/tile_values.h"

namespace tess {
namespace {

constexpr int32_t ROWS = 12;
constexpr int32_t COLS = 7;

TileGrid randomBoard(uint64_t seed, int fillPercent) {
    Random random(seed);
    TileGrid grid(ROWS, COLS);
    for (int32_t row = 0; row < ROWS; ++row) {
        for (int32_t col = 0; col < COLS; ++col) {
            if (random.randInt(0, 100) < fillPercent) {
                grid.place(row, col, random.randInt(0, ANIMAL_KIND_COUNT));
            }
        }
    }
    return grid;
}

TileGrid twoTileBoard() {
    TileGrid grid(ROWS, COLS);
    grid.place(0, 0, 3);
    grid.place(ROWS - 1, COLS - 1, 3);
    return grid;
}

// Kinds follow the cells in row-major order, so neighbours always differ and no
// border side repeats a kind; the four holes only join tiles of unlike kinds.
TileGrid stuckBoard() {
    TileGrid grid(ROWS, COLS);
    for (int32_t k = 0; k < ROWS * COLS; ++k) grid.place(k / COLS, k % COLS, k % ANIMAL_KIND_COUNT);
    for (const Cell hole : {Cell{2, 2}, Cell{5, 4}, Cell{8, 1}, Cell{9, 5}}) {
        grid.clear(hole.row, hole.col);
    }
    return grid;
}

struct PairCase {
    std::string name;
    TileGrid grid;
    Cell from;
    Cell to;
    bool needCheckFail;
};

std::vector<PairCase> pairCases() {
    const TileGrid full = randomBoard(12, 100);
    const TileGrid half = randomBoard(34, 50);
    const TileGrid two = twoTileBoard();
    const Cell bottomLeft{0, 0};
    const Cell topRight{ROWS - 1, COLS - 1};
    // Two tiles of one kind far apart on the half-empty board.
    const Cell halfFrom{1, 3};
    const Cell halfTo{10, 5};
    return {
        {"full12x7_corners", full, bottomLeft, topRight, false},
        {"full12x7_corners_fail", full, bottomLeft, topRight, true},
        {"half12x7", half, halfFrom, halfTo, false},
        {"half12x7_fail", half, halfFrom, halfTo, true},
        {"empty12x7_two_tiles", two, bottomLeft, topRight, false},
        {"empty12x7_two_tiles_fail", two, bottomLeft, topRight, true},
    };
}

void findWayReferenceBench(benchmark::State& state, const PairCase& pair) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            findWayReference(pair.grid, pair.from, pair.to, pair.needCheckFail));
    }
}

void findWayFastBench(benchmark::State& state, const PairCase& pair) {
    WaySearch search;
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.findWay(pair.grid, pair.from, pair.to, pair.needCheckFail));
    }
}

// Benchmarking a board that is not stuck would time an early exit.
bool confirmStuck(benchmark::State& state, const TileGrid& grid) {
    if (checkNeedSwapReference(grid) && WaySearch().checkNeedSwap(grid)) return true;
    state.SkipWithError("the board is not stuck: some equal pair can be joined");
    return false;
}

void checkNeedSwapReferenceBench(benchmark::State& state, const TileGrid& grid) {
    if (!confirmStuck(state, grid)) return;
    for (auto _ : state) benchmark::DoNotOptimize(checkNeedSwapReference(grid));
}

void checkNeedSwapFastBench(benchmark::State& state, const TileGrid& grid) {
    if (!confirmStuck(state, grid)) return;
    WaySearch search;
    for (auto _ : state) benchmark::DoNotOptimize(search.checkNeedSwap(grid));
}

bool registerSearchBenchmarks() {
    for (const PairCase& pair : pairCases()) {
        if (!pair.grid.occupied(pair.from.row, pair.from.col) ||
            !pair.grid.occupied(pair.to.row, pair.to.col)) {
            benchmark::RegisterBenchmark(("FindWay/" + pair.name).c_str(), [](benchmark::State& s) {
                s.SkipWithError("the pair's cells must hold tiles");
            });
            continue;
        }
        benchmark::RegisterBenchmark(("FindWay/reference/" + pair.name).c_str(),
                                     findWayReferenceBench, pair);
        benchmark::RegisterBenchmark(("FindWay/fast/" + pair.name).c_str(), findWayFastBench, pair);
    }
    const TileGrid stuck = stuckBoard();
    benchmark::RegisterBenchmark("CheckNeedSwapReference/stuck12x7", checkNeedSwapReferenceBench,
                                 stuck);
    benchmark::RegisterBenchmark("CheckNeedSwap/stuck12x7", checkNeedSwapFastBench, stuck);
    return true;
}

const bool registered = registerSearchBenchmarks();

}  // namespace
}  // namespace tess
