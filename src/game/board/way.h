// A path between two tiles under construction: the unit steps taken from the
// start tile, where the path ends and how often it turned. A value object:
// extending a Way yields a new one, so partial paths in a search share nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/board/tile_grid.h"

namespace tess {

// Turns a joining path may make.
inline constexpr int32_t CORNER_MAX = 2;
// Turns allowed when looking for the failed path drawn for an unjoinable pair.
inline constexpr int32_t FAIL_CORNER_MAX = 4;

class Way {
  public:
    // Step directions; a step UP raises the row by one.
    static constexpr int32_t UP = 1;
    static constexpr int32_t DOWN = 2;
    static constexpr int32_t LEFT = 3;
    static constexpr int32_t RIGHT = 4;

    explicit Way(Cell start) : r(start.row), c(start.col), startPos(start) {}

    Way clone() const { return *this; }

    // One step further in `direction`, or none when the step reverses the last
    // one, exceeds the turn limit or is no direction at all.
    std::optional<Way> add(int32_t direction) const;

    static bool isDirection(int32_t direction) { return direction >= UP && direction <= RIGHT; }
    // Whether `next` may follow a step in `current` (0: no step yet).
    static bool mayFollow(int32_t current, int32_t next);
    static int32_t turnLimit(bool needCheckFail) {
        return needCheckFail ? FAIL_CORNER_MAX : CORNER_MAX;
    }

    friend bool operator==(const Way&, const Way&) = default;

    int32_t r = 0;
    int32_t c = 0;
    Cell startPos;
    int32_t angleCount = 0;
    int32_t currentDirection = 0;  // 0 before the first step
    bool needCheckFail = false;
    std::vector<int32_t> tail;
};

}  // namespace tess
