// The level tool's library of board shapes: each names which cells of a
// rows x cols board hold a tile. Every shape gives an even number of occupied
// cells on every size it allows, so a board built on it fills with pairs.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

// Cell coordinates a shape is drawn in: x and y run from -1 to 1 across the
// board (cell centres, row 0 at the bottom), fromEdgeRow and fromEdgeCol count
// cells from the nearest edge.
struct ShapeCell {
    int32_t row, col, rows, cols;
    double x, y;
    int32_t fromEdgeRow, fromEdgeCol;
};

struct BoardShape {
    std::string_view name;
    std::string_view look;  // one line for the designer
    bool (*occupied)(const ShapeCell& cell);
    // A shape whose centre column may come out odd drops the lowest tile of that column.
    bool dropsTipWhenOdd = false;
};

// Sizes a shape allows: an even number of rows (the shapes pair rows with
// their mirror images), within the boards the game lays out.
inline constexpr int32_t SHAPE_MIN_ROWS = 6;
inline constexpr int32_t SHAPE_MAX_ROWS = 12;
inline constexpr int32_t SHAPE_MIN_COLS = 5;
inline constexpr int32_t SHAPE_MAX_COLS = 7;

std::span<const BoardShape> boardShapes();
// The shape of that name, or none.
const BoardShape* findBoardShape(std::string_view name);
// The library's names, comma-separated, for messages and help.
std::string boardShapeNames();

bool shapeAllowsSize(int32_t rows, int32_t cols);
// Occupied cells row-major (element cols * row + col, row 0 at the bottom);
// empty when the size is not allowed.
std::vector<bool> shapeMask(const BoardShape& shape, int32_t rows, int32_t cols);

}  // namespace tess
