// The board's grid of tile references, ROW x COL, row 0 at the bottom. A cell
// whose tile has been destroyed reads as empty.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/object_ref.h"
#include "game/board/piece.h"

namespace tess {

// Counts every change of a grid's cells or of a tile's value, in any board, so
// a snapshot of the cells taken at one count still holds at the same count.
inline std::atomic<uint64_t> tileEdits{0};
inline void noteTileEdit() {
    tileEdits.fetch_add(1, std::memory_order_relaxed);
}

class PieceGrid {
  public:
    PieceGrid() = default;
    PieceGrid(int32_t rows, int32_t cols)
        : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows) * cols) {
        noteTileEdit();
    }

    int32_t rows() const { return rows_; }
    int32_t cols() const { return cols_; }
    bool empty() const { return cells_.empty(); }
    bool inside(int32_t r, int32_t c) const { return r >= 0 && c >= 0 && r < rows_ && c < cols_; }

    // The tile in a cell, or none (also for cells outside the grid).
    Piece* at(int32_t r, int32_t c) const {
        return inside(r, c) ? cells_[index(r, c)].get() : nullptr;
    }
    void set(int32_t r, int32_t c, Piece* piece) {
        if (!inside(r, c)) return;
        cells_[index(r, c)] = ComponentRef<Piece>(piece);
        noteTileEdit();
    }
    void clear(int32_t r, int32_t c) { set(r, c, nullptr); }
    // Whether some cell holds this very tile (found by identity, not by its row and column).
    bool holds(const Piece* piece) const {
        return piece && std::any_of(cells_.begin(), cells_.end(),
                                    [piece](const auto& cell) { return cell.get() == piece; });
    }

  private:
    size_t index(int32_t r, int32_t c) const { return static_cast<size_t>(r) * cols_ + c; }

    int32_t rows_ = 0;
    int32_t cols_ = 0;
    std::vector<ComponentRef<Piece>> cells_;
};

}  // namespace tess
