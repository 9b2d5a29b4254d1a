// Tile values of level records and boards.
#pragma once

#include <cstdint>

namespace tess {

inline constexpr int32_t NUMBER_NONE = -3;    // empty cell
inline constexpr int32_t NUMBER_ROCKET = -1;  // rocket tile; two rockets match
inline constexpr int32_t ANIMAL_KIND_COUNT = 20;  // animal kinds 0 .. 19

inline bool isValidTileValue(int32_t v) {
    return v == NUMBER_NONE || v == NUMBER_ROCKET || (v >= 0 && v < ANIMAL_KIND_COUNT);
}

}  // namespace tess
