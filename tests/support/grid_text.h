// Boards drawn as text for tests: one string per row, top row first; '.' is an
// empty cell, 'a'..'t' the animal kinds 0..19, 'R' a rocket, 'x' a tile whose
// value is NUMBER_NONE (an edited-away tile that still stands in its cell).
#pragma once

#include <string>
#include <vector>

#include "game/board/tile_grid.h"
#include "game/board/tile_values.h"

namespace tess::test {

inline TileGrid gridFromText(const std::vector<std::string>& rowsTopFirst) {
    const int32_t rows = static_cast<int32_t>(rowsTopFirst.size());
    const int32_t cols = rows ? static_cast<int32_t>(rowsTopFirst[0].size()) : 0;
    TileGrid grid(rows, cols);
    for (int32_t i = 0; i < rows; ++i) {
        const std::string& line = rowsTopFirst[static_cast<size_t>(rows - 1 - i)];
        for (int32_t c = 0; c < cols; ++c) {
            const char ch = line[static_cast<size_t>(c)];
            if (ch == '.') continue;
            if (ch == 'R')
                grid.place(i, c, NUMBER_ROCKET);
            else if (ch == 'x')
                grid.place(i, c, NUMBER_NONE);
            else
                grid.place(i, c, ch - 'a');
        }
    }
    return grid;
}

}  // namespace tess::test
