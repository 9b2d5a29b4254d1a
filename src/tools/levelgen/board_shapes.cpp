/*
 * Each shape is a yes-or-no test on one cell, and a table ties the tests to their names. shapeMask
 * turns every cell of a board into coordinates, asks the chosen test and collects the answers. The
 * tests keep the tile count even in one of two ways: they treat a row and its mirror image alike,
 * or they work in row groups that come out even. The heart does neither, so its mask may lose one
 * tile at the end.
 */
#include "tools/levelgen/board_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tess {
namespace {

using std::abs;

// Distance from the centre in whole steps of two: 0 on the middle column of
// an odd board, 1 on the two middle columns of an even one.
int32_t fromCentreCol(const ShapeCell& c) {
    return abs(2 * c.col - (c.cols - 1));
}

bool diamond(const ShapeCell& c) {
    return abs(c.x) + abs(c.y) <= 1.1;
}

// Near the middle d is too small and in the corners too large: on 6 x 5 a corner has 0.64 + 0.69 =
// 1.33 and stays empty.
bool ring(const ShapeCell& c) {
    const double d = c.x * c.x + c.y * c.y;
    return d >= 0.3 && d <= 1.15;
}

bool frames(const ShapeCell& c) {
    return std::min(c.fromEdgeRow, c.fromEdgeCol) % 2 == 0;
}

bool cross(const ShapeCell& c) {
    return abs(c.x) < 0.45 || abs(c.y) < 0.35;
}

// Two ovals centred at y = 0.6 and y = -0.6. On each allowed height the two middle rows lie within
// 0.2 of the centre line and stay empty.
bool islands(const ShapeCell& c) {
    const double fromIslandCentre = (abs(c.y) - 0.6) / 0.5;
    return abs(c.y) > 0.2 && c.x * c.x + fromIslandCentre * fromIslandCentre <= 1.05;
}

bool columns(const ShapeCell& c) {
    return c.col % 2 == 0;
}

bool checker(const ShapeCell& c) {
    return c.fromEdgeRow == 0 || c.fromEdgeCol == 0 || (c.fromEdgeRow + c.fromEdgeCol) % 2 == 0;
}

bool hourglass(const ShapeCell& c) {
    return abs(c.x) <= abs(c.y) + 0.25;
}

// Points up: a head that widens by a cell each side per row, on a shaft.
bool arrow(const ShapeCell& c) {
    const int32_t fromTop = c.rows - 1 - c.row;
    const int32_t evenCols = c.cols % 2 == 0 ? 1 : 0;
    // On 5 columns the head's rows are 1, 3 and 5 wide and the shaft is 3 wide, so a 6 x 5 board
    // gets 9 + 9 = 18 tiles. Changing either width can make the count odd.
    if (fromTop <= (c.cols - 1) / 2) return fromCentreCol(c) <= 2 * fromTop + evenCols;
    return fromCentreCol(c) <= 2 + evenCols;
}

// Steps two rows high, so each step holds an even number of tiles.
bool stairs(const ShapeCell& c) {
    const int32_t step = c.row / 2;
    // Rounded up, so that even the bottom step has a tile: 5 columns on 12 rows would otherwise
    // start at 5 / 6 = 0. On 6 x 5 the steps are 2, 4 and 5 wide.
    const int32_t width = (c.cols * (step + 1) + c.rows / 2 - 1) / (c.rows / 2);
    return c.col < width;
}

bool pyramid(const ShapeCell& c) {
    // Rows go in twos, which keeps the count even. On 6 x 5 the inset is 0, 1, then 2 cells,
    // giving widths of 5, 3 and 1.
    return c.fromEdgeCol >= (c.row / 2) * (c.cols + 1) / c.rows;
}

bool corners(const ShapeCell& c) {
    return (abs(c.x) > 0.25 && abs(c.y) > 0.25) || (abs(c.x) < 0.45 && abs(c.y) < 0.25);
}

bool pits(const ShapeCell& c) {
    return !(c.fromEdgeRow % 2 == 1 && c.fromEdgeCol % 2 == 1);
}

bool ladder(const ShapeCell& c) {
    // Rungs are two rows thick, counted from the nearer edge: on 12 rows the gaps are rows 2, 5, 6
    // and 9.
    return c.fromEdgeCol == 0 || c.fromEdgeRow % 3 != 2;
}

// Two legs under a roof of an even number of rows.
bool arch(const ShapeCell& c) {
    return abs(c.x) > 0.4 || c.row >= c.rows - 2 * std::max(1, c.rows / 6);
}

bool zigzag(const ShapeCell& c) {
    // More than half the width, so bands on opposite sides overlap and the zigzag holds together:
    // on 5 columns they cover 0 to 2 and 2 to 4, sharing column 2.
    const int32_t width = (3 * c.cols + 4) / 5;  // three fifths, rounded up
    return (c.row / 2) % 2 == 0 ? c.col < width : c.col >= c.cols - width;
}

bool heart(const ShapeCell& c) {
    const double x = c.x * 1.2;
    const double y = c.y * 1.15 + 0.3;
    // The well-known heart curve, (x² + y² - 1)³ = x²y³, with its tip towards row 0. It is
    // symmetric from left to right only, so on an odd number of columns the centre column can make
    // the count odd.
    const double lobes = x * x + y * y - 1;
    return lobes * lobes * lobes - x * x * y * y * y <= 0;
}

// The table lives as long as the program, so the span and the pointers handed out below stay
// valid.
constexpr std::array SHAPES{
    BoardShape{"diamond", "a diamond standing on its tip", diamond},
    BoardShape{"ring", "an oval ring around an empty middle", ring},
    BoardShape{"frames", "frames inside frames, an empty one between two full ones", frames},
    BoardShape{"cross", "a plus sign", cross},
    BoardShape{"islands", "twin islands above and below an empty strait", islands},
    BoardShape{"columns", "columns with an empty column between them", columns},
    BoardShape{"checker", "a full border around checkerboard holes", checker},
    BoardShape{"hourglass", "wide at the top and bottom, narrow in the middle", hourglass},
    BoardShape{"arrow", "an arrow pointing up", arrow},
    BoardShape{"stairs", "stairs climbing from the bottom left", stairs},
    BoardShape{"pyramid", "a stepped pyramid", pyramid},
    BoardShape{"corners", "four corner blocks and a middle one", corners},
    BoardShape{"pits", "a full board with single holes in rows", pits},
    BoardShape{"ladder", "two rails with rungs", ladder},
    BoardShape{"arch", "a roof on two legs", arch},
    BoardShape{"zigzag", "a band that turns back and forth", zigzag},
    BoardShape{"heart", "a heart", heart, true},
};

// Takes away the first tile met from the bottom of the centre column, which for the heart is its
// tip. A column without tiles leaves the mask as it was.
void dropLowestOfCentreColumn(std::vector<bool>& mask, int32_t rows, int32_t cols) {
    const int32_t centre = cols / 2;
    for (int32_t r = 0; r < rows; ++r) {
        const size_t k = static_cast<size_t>(cols) * r + centre;
        if (mask[k]) {
            mask[k] = false;
            return;
        }
    }
}

}  // namespace

std::span<const BoardShape> boardShapes() {
    return SHAPES;
}

const BoardShape* findBoardShape(std::string_view name) {
    const auto it = std::find_if(SHAPES.begin(), SHAPES.end(),
                                 [name](const BoardShape& s) { return s.name == name; });
    return it == SHAPES.end() ? nullptr : &*it;
}

std::string boardShapeNames() {
    std::string names;
    for (const BoardShape& shape : SHAPES) {
        if (!names.empty()) names += ", ";
        names += shape.name;
    }
    return names;
}

bool shapeAllowsSize(int32_t rows, int32_t cols) {
    return rows % 2 == 0 && rows >= SHAPE_MIN_ROWS && rows <= SHAPE_MAX_ROWS &&
           cols >= SHAPE_MIN_COLS && cols <= SHAPE_MAX_COLS;
}

std::vector<bool> shapeMask(const BoardShape& shape, int32_t rows, int32_t cols) {
    if (!shapeAllowsSize(rows, cols)) return {};
    std::vector<bool> mask(static_cast<size_t>(rows) * cols);
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < cols; ++c) {
            // Cell centres stay inside -1 to 1: 5 columns give x = -0.8, -0.4, 0, 0.4 and 0.8.
            const ShapeCell cell{r,
                                 c,
                                 rows,
                                 cols,
                                 static_cast<double>(2 * c - (cols - 1)) / cols,
                                 static_cast<double>(2 * r - (rows - 1)) / rows,
                                 std::min(r, rows - 1 - r),
                                 std::min(c, cols - 1 - c)};
            mask[static_cast<size_t>(cols) * r + c] = shape.occupied(cell);
        }
    }
    const auto occupied = std::count(mask.begin(), mask.end(), true);
    // Mirrored columns cancel out, so an odd count can only come from the centre column, and one
    // tile less there makes it even.
    if (shape.dropsTipWhenOdd && occupied % 2 != 0) dropLowestOfCentreColumn(mask, rows, cols);
    return mask;
}

}  // namespace tess
