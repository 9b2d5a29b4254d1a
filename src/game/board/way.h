// A path under construction from a tile's cell: every unit step taken, the
// turns made and where it ends (possibly on the ring around the grid). A value:
// extending it makes a new path and leaves this one as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/board/tile_grid.h"

namespace tess {

// Most turns a joining path may make.
inline constexpr int32_t CORNER_MAX = 2;
// Most turns of the failed path drawn when no joining path exists.
inline constexpr int32_t CORNER_MAX_FAIL = 4;

class Way {
public:
    static constexpr int32_t UP = 1;     // row + 1
    static constexpr int32_t DOWN = 2;   // row - 1
    static constexpr int32_t LEFT = 3;   // column - 1
    static constexpr int32_t RIGHT = 4;  // column + 1

    int32_t r = 0;
    int32_t c = 0;
    Cell startPos{};
    int32_t angleCount = 0;
    int32_t currentDirection = 0;
    bool needCheckFail = false;
    std::vector<int32_t> tail;

    Way() = default;
    explicit Way(Cell start) : r(start.row), c(start.col), startPos(start) {}

    Way clone() const { return *this; }
    // One step further, or none when the step reverses or makes too many turns.
    std::optional<Way> add(int32_t direction) const;
    int32_t turnLimit() const { return needCheckFail ? CORNER_MAX_FAIL : CORNER_MAX; }

    friend bool operator==(const Way&, const Way&) = default;
};

}  // namespace tess
