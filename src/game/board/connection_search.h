// The connection search: whether two tiles can be joined by a path of at most
// CORNER_MAX turns through empty cells and the ring of virtual cells around the
// grid, and which path is shown for them.
//
// findWayReference is the plain breadth-first search over partial paths; it
// defines the result. WaySearch answers the same questions fast and must
// return exactly the same Way for every board, pair and turn limit.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/board/tile_grid.h"
#include "game/board/way.h"

namespace tess {

// Whether a candidate step may enter the search queue: the ring is always
// passable, a grid cell only when it holds no tile or is the target's cell.
bool checkAddNext(const std::optional<Way>& next, const TileGrid& grid, Cell to);

// The shortest path from `from` to `to`, ties going to the step sequence that
// comes first in the order LEFT, RIGHT, DOWN, UP; none when the pair cannot be
// joined within the turn limit or a cell lies outside the grid.
std::optional<Way> findWayReference(const TileGrid& grid, Cell from, Cell to, bool needCheckFail);

// True when the grid holds a tile and no two equal tiles can be joined, by
// running findWayReference on every ordered pair.
bool checkNeedSwapReference(const TileGrid& grid);

// The fast search. Owns its scratch buffers, so a board keeps one and reuses it;
// once the buffers have grown to the board's size a call allocates nothing but
// the returned Way's tail.
class WaySearch {
  public:
    // Exactly findWayReference's result.
    std::optional<Way> findWay(const TileGrid& grid, Cell from, Cell to, bool needCheckFail);
    // Whether findWay(grid, from, to, false) finds a path.
    bool canJoin(const TileGrid& grid, Cell from, Cell to);
    // Same answer as checkNeedSwapReference.
    bool checkNeedSwap(const TileGrid& grid);

  private:
    // A state reached by the search: a cell, the direction that entered it and
    // the turns made; `parent` indexes the state it was reached from.
    struct Step {
        int32_t cell;
        int32_t parent;
        Cell at;
        int32_t direction;
        int32_t turns;
    };
    struct Tile {
        int32_t value;
        Cell cell;
    };

    // Frames the grid with the ring and, around that, a wall no path enters.
    void frameGrid(const TileGrid& grid);
    std::optional<Way> searchStates(Cell from, Cell to, bool needCheckFail);
    Way wayTo(size_t last, Cell from, bool needCheckFail) const;

    int32_t width_ = 0;                       // columns of the framed grid
    std::optional<uint64_t> framedRevision_;  // of the grid framed last
    std::vector<uint8_t> blocked_;            // per framed cell: holds a tile or is wall
    std::vector<Step> steps_;                 // the search queue; also the path store
    std::vector<uint8_t> fewestTurns_;        // per framed cell and entering direction
    std::vector<Tile> tiles_;
};

}  // namespace tess
