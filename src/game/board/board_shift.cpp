// Board shifting: after every match the tiles slide toward one side, or the
// rings of the board turn by one cell.
#include <algorithm>

#include "game/board/board.h"

namespace tess {
namespace {

constexpr float SHIFT_GLIDE_DELAY = 0.5f;
constexpr float SHIFT_WAIT = 1.0f;
constexpr int32_t RING_COUNT = 5;

}  // namespace

// Moves the tiles to the front in their old order and returns a line of the same length. [A, null,
// B, null] starts with emptyTail 1; the gap at index 1 is erased and a null appended, giving [A,
// B, null, null] with emptyTail 2, and the loop stops at index 2. Without emptyTail the loop would
// keep recycling the appended nulls and not end.
std::vector<Piece*> Board::doonf(const std::vector<Piece*>& line) {
    std::vector<Piece*> result = line;
    size_t emptyTail = 0;
    while (emptyTail < result.size() && !result[result.size() - 1 - emptyTail]) ++emptyTail;
    size_t i = 0;
    while (i < result.size() - emptyTail) {
        if (!result[i]) {
            result.erase(result.begin() + static_cast<std::ptrdiff_t>(i));
            result.push_back(nullptr);
            ++emptyTail;
        } else {
            ++i;
        }
    }
    return result;
}

// Compacts every row (byRows) or column toward its start; reversed walks each
// line from its far end, so the tiles gather at that end instead.
void Board::shiftLines(bool byRows, bool reversed) {
    const int32_t lines = byRows ? ROW : COL;
    const int32_t length = byRows ? COL : ROW;
    std::vector<Piece*> line(static_cast<size_t>(std::max(length, 0)));
    for (int32_t l = 0; l < lines; ++l) {
        auto cellOf = [&](int32_t k) {
            // Row 0 is the bottom row, so a column walked without `reversed` gathers its tiles at
            // the bottom.
            const int32_t along = reversed ? length - 1 - k : k;
            return byRows ? Cell{l, along} : Cell{along, l};
        };
        for (int32_t k = 0; k < length; ++k) {
            const Cell cell = cellOf(k);
            line[static_cast<size_t>(k)] = map.at(cell.row, cell.col);
        }
        const std::vector<Piece*> compacted = doonf(line);
        for (int32_t k = 0; k < length; ++k) {
            const Cell cell = cellOf(k);
            map.set(cell.row, cell.col, compacted[static_cast<size_t>(k)]);
        }
    }
}

// Ring i lies i cells in from the edge. Even rings turn counter-clockwise on screen, odd ones
// clockwise.
void Board::rotateRings() {
    for (int32_t i = 0; i < RING_COUNT; ++i) {
        // A ring needs at least two rows and two columns. On 7 rows by 12 columns rings 0 to 2
        // turn, ring 3 would need 8 rows, and the middle strip stays still.
        if (ROW < 2 * i + 2 || COL < 2 * i + 2) continue;
        std::vector<Cell> ring;
        // Each side stops one cell short of its last corner, which the next side then starts with,
        // so no cell is listed twice. 3 rows by 4 columns give 3 + 2 + 3 + 2 = 10 cells.
        for (int32_t c = i; c <= COL - i - 2; ++c) ring.push_back({i, c});
        for (int32_t r = i; r <= ROW - i - 2; ++r) ring.push_back({r, COL - i - 1});
        for (int32_t c = COL - i - 1; c >= i + 1; --c) ring.push_back({ROW - i - 1, c});
        for (int32_t r = ROW - i - 1; r >= i + 1; --r) ring.push_back({r, i});

        const size_t n = ring.size();
        std::vector<Piece*> moved;
        for (size_t k = 0; k < n; ++k) {
            Piece* piece = map.at(ring[k].row, ring[k].col);
            if (!piece) continue;
            // Adding n - 1 steps back by one without taking the unsigned k below zero.
            const Cell target = i % 2 == 0 ? ring[(k + 1) % n] : ring[(k + n - 1) % n];
            piece->setPosition(target.row, target.col);
            map.clear(ring[k].row, ring[k].col);
            moved.push_back(piece);
        }
        // Tiles go back only after the whole ring has been lifted; placing them in the first loop
        // would overwrite neighbours not yet read.
        for (Piece* piece : moved) map.set(piece->row, piece->col, piece);
    }
}

// Changes the map at once but starts the glide later, and returns the seconds the caller must wait
// before settling the turn.
float Board::doDir() {
    int32_t effective = dir;
    if (dir == DIR_NONE) return 0;
    if (dir == DIR_MIX) {
        static constexpr int32_t cycle[4] = {DIR_LEFT, DIR_UP, DIR_RIGHT, DIR_DOWN};
        // The added 4 keeps the index in range for a negative turn: -1 gives 3, DIR_DOWN, while
        // turn 5 gives 1, DIR_UP.
        effective = cycle[((turn % 4) + 4) % 4];
    }
    switch (effective) {
        case DIR_LEFT:
            shiftLines(true, false);
            break;
        case DIR_RIGHT:
            shiftLines(true, true);
            break;
        case DIR_UP:
            shiftLines(false, true);
            break;
        case DIR_DOWN:
            shiftLines(false, false);
            break;
        case DIR_BANGCHUYEN:
            rotateRings();
            break;
        default:
            break;
    }
    doSmthAfter(SHIFT_GLIDE_DELAY, [this] { doArrange(true); });
    return SHIFT_WAIT;
}

}  // namespace tess
