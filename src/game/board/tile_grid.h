// A snapshot of the board's cells for the connection search: which cells hold
// a tile and the tile's value. Row 0 is the bottom row, column 0 the left one.
// Occupancy is separate from the value: an edited tile whose value was set to
// NUMBER_NONE still stands in its cell.
#pragma once

#include <atomic>
#include <cassert>
#include <cstdint>
#include <limits>
#include <vector>

namespace tess {

struct Cell {
    int32_t row = 0;
    int32_t col = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

class TileGrid {
  public:
    static constexpr int32_t NO_TILE = std::numeric_limits<int32_t>::min();

    TileGrid() = default;
    TileGrid(int32_t rows, int32_t cols)
        : rows_(rows),
          cols_(cols),
          values_(static_cast<size_t>(rows) * cols, NO_TILE),
          revision_(nextRevision()) {}

    int32_t rows() const { return rows_; }
    int32_t cols() const { return cols_; }
    bool inside(int32_t r, int32_t c) const { return r >= 0 && c >= 0 && r < rows_ && c < cols_; }

    bool occupied(int32_t r, int32_t c) const { return values_[index(r, c)] != NO_TILE; }
    // The value of the tile in an occupied cell.
    int32_t value(int32_t r, int32_t c) const { return values_[index(r, c)]; }
    void place(int32_t r, int32_t c, int32_t value) {
        values_[index(r, c)] = value;
        revision_ = nextRevision();
    }
    void clear(int32_t r, int32_t c) {
        values_[index(r, c)] = NO_TILE;
        revision_ = nextRevision();
    }
    // Each grid made and each change of one draws a number no grid had
    // before, so grids of one revision (copies) hold the same cells.
    uint64_t revision() const { return revision_; }

  private:
    size_t index(int32_t r, int32_t c) const {
        assert(inside(r, c));
        return static_cast<size_t>(r) * cols_ + c;
    }

    static uint64_t nextRevision() {
        static std::atomic<uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    int32_t rows_ = 0;
    int32_t cols_ = 0;
    std::vector<int32_t> values_;
    uint64_t revision_ = 0;
};

}  // namespace tess
