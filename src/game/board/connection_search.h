// The connection search: whether two tiles can be joined by a path of at most
// CORNER_MAX turns through empty cells and the ring around the grid, and which
// path is shown. findWayReference is the plain breadth-first search over
// partial paths that defines the answer; WaySearch returns exactly the same
// path far faster and is what the game uses.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/board/tile_grid.h"
#include "game/board/way.h"

namespace tess {

// Whether a candidate step may enter the queue: the ring is always open; inside
// the grid a cell must be empty or be the target's.
bool checkAddNext(const std::optional<Way>& next, const TileGrid& grid, Cell to);

// The shortest path from `from` to `to`, ties broken by the step order LEFT,
// RIGHT, DOWN, UP; none when no path stays within the turn limit.
std::optional<Way> findWayReference(const TileGrid& grid, Cell from, Cell to, bool needCheckFail);

class WaySearch {
public:
    // Exactly findWayReference's result.
    std::optional<Way> findWay(const TileGrid& grid, Cell from, Cell to, bool needCheckFail);
    // Whether findWay(grid, from, to, false) finds a path.
    bool canJoin(const TileGrid& grid, Cell from, Cell to);
    // True when the grid holds a tile and no two equal tiles can be joined.
    bool checkNeedSwap(const TileGrid& grid);

private:
    // Open-cell counts of one grid, so that "is this straight run clear?" is
    // answered in constant time.
    class OpenRuns {
    public:
        void build(const TileGrid& grid);
        bool joinable(Cell a, Cell b) const;

    private:
        size_t at(int32_t r, int32_t c) const { return static_cast<size_t>(r) * cols_ + c; }
        bool rowClearBetween(int32_t row, int32_t c1, int32_t c2) const;
        bool colClearBetween(int32_t col, int32_t r1, int32_t r2) const;

        int32_t rows_ = 0;
        int32_t cols_ = 0;
        // Open cells straight up, down, left and right of each grid cell, the ring included.
        std::vector<int32_t> up_, down_, left_, right_;
        // Tiles in each row / column up to a cell (prefix counts), grid cells only.
        std::vector<int32_t> rowTiles_, colTiles_;
    };

    bool validPair(const TileGrid& grid, Cell from, Cell to) const;

    OpenRuns runs_;
    // Breadth-first search over (cell, direction, turns) states.
    std::vector<uint32_t> seen_;  // generation stamp per state
    std::vector<int32_t> parent_;
    std::vector<int32_t> queue_;
    uint32_t generation_ = 0;
    std::vector<std::pair<int32_t, int32_t>> tiles_;  // (value, cell) for checkNeedSwap
};

}  // namespace tess
