#include "game/board/connection_search.h"

#include <algorithm>
#include <deque>

namespace tess {
namespace {

constexpr int32_t STEP_ORDER[4] = {Way::LEFT, Way::RIGHT, Way::DOWN, Way::UP};
constexpr int32_t DIRECTIONS = 5;  // 0 before the first step, then UP .. RIGHT
constexpr int32_t TURN_SLOTS = CORNER_MAX_FAIL + 1;

bool isVertical(int32_t d) { return d == Way::UP || d == Way::DOWN; }

// The ring bounds of the search: a walk reaches row -1 and ROW, column -1 and COL.
bool mayStep(int32_t direction, int32_t r, int32_t c, const TileGrid& grid) {
    switch (direction) {
        case Way::LEFT: return c >= 0;
        case Way::RIGHT: return c <= grid.cols() - 1;
        case Way::DOWN: return r >= 0;
        default: return r <= grid.rows() - 1;
    }
}

Cell stepped(Cell cell, int32_t direction) {
    switch (direction) {
        case Way::UP: return {cell.row + 1, cell.col};
        case Way::DOWN: return {cell.row - 1, cell.col};
        case Way::LEFT: return {cell.row, cell.col - 1};
        default: return {cell.row, cell.col + 1};
    }
}

bool isOpen(const TileGrid& grid, Cell cell, Cell to) {
    return !grid.inside(cell.row, cell.col) || !grid.occupied(cell.row, cell.col) || cell == to;
}

}  // namespace

bool checkAddNext(const std::optional<Way>& next, const TileGrid& grid, Cell to) {
    if (!next) return false;
    return isOpen(grid, {next->r, next->c}, to);
}

std::optional<Way> findWayReference(const TileGrid& grid, Cell from, Cell to, bool needCheckFail) {
    if (!grid.inside(from.row, from.col) || !grid.inside(to.row, to.col)) return std::nullopt;
    Way start(from);
    start.needCheckFail = needCheckFail;
    std::deque<Way> queue{start};
    while (!queue.empty()) {
        const Way w = std::move(queue.front());
        queue.pop_front();
        if (w.r == to.row && w.c == to.col) return w;
        for (const int32_t direction : STEP_ORDER) {
            if (!mayStep(direction, w.r, w.c, grid)) continue;
            std::optional<Way> next = w.add(direction);
            if (checkAddNext(next, grid, to)) queue.push_back(std::move(*next));
        }
    }
    return std::nullopt;
}

bool WaySearch::validPair(const TileGrid& grid, Cell from, Cell to) const {
    return grid.inside(from.row, from.col) && grid.inside(to.row, to.col);
}

// Breadth-first search over (cell, last direction, turns). The reference's
// queue holds paths by length and, within a length, in step order; so the first
// path to reach a state is the one whose extensions the reference would return,
// and every later path to that state can be dropped.
std::optional<Way> WaySearch::findWay(const TileGrid& grid, Cell from, Cell to,
                                      bool needCheckFail) {
    if (!validPair(grid, from, to)) return std::nullopt;
    const int32_t width = grid.cols() + 2;
    const int32_t cells = (grid.rows() + 2) * width;
    const size_t states = static_cast<size_t>(cells) * DIRECTIONS * TURN_SLOTS;
    if (seen_.size() < states) {
        seen_.assign(states, 0);
        parent_.resize(states);
        generation_ = 0;
    }
    if (++generation_ == 0) {  // stamps wrapped: start afresh
        std::fill(seen_.begin(), seen_.end(), 0);
        generation_ = 1;
    }
    auto encode = [&](Cell cell, int32_t direction, int32_t turns) {
        const int32_t cellIndex = (cell.row + 1) * width + (cell.col + 1);
        return (cellIndex * DIRECTIONS + direction) * TURN_SLOTS + turns;
    };
    const int32_t limit = needCheckFail ? CORNER_MAX_FAIL : CORNER_MAX;

    queue_.clear();
    const int32_t startState = encode(from, 0, 0);
    seen_[startState] = generation_;
    parent_[startState] = -1;
    queue_.push_back(startState);
    for (size_t head = 0; head < queue_.size(); ++head) {
        const int32_t state = queue_[head];
        const int32_t turns = state % TURN_SLOTS;
        const int32_t direction = (state / TURN_SLOTS) % DIRECTIONS;
        const int32_t cellIndex = state / (TURN_SLOTS * DIRECTIONS);
        const Cell cell{cellIndex / width - 1, cellIndex % width - 1};
        if (cell == to) {
            Way way(from);
            way.needCheckFail = needCheckFail;
            way.r = to.row;
            way.c = to.col;
            way.angleCount = turns;
            way.currentDirection = direction;
            for (int32_t s = state; parent_[s] >= 0; s = parent_[s]) {
                way.tail.push_back((s / TURN_SLOTS) % DIRECTIONS);
            }
            std::reverse(way.tail.begin(), way.tail.end());
            return way;
        }
        for (const int32_t next : STEP_ORDER) {
            if (!mayStep(next, cell.row, cell.col, grid)) continue;
            if (direction != 0 && next != direction && isVertical(next) == isVertical(direction)) {
                continue;  // a reversal
            }
            const int32_t nextTurns = turns + (direction != 0 && next != direction ? 1 : 0);
            if (nextTurns > limit) continue;
            const Cell nextCell = stepped(cell, next);
            if (!isOpen(grid, nextCell, to)) continue;
            const int32_t nextState = encode(nextCell, next, nextTurns);
            if (seen_[nextState] == generation_) continue;
            seen_[nextState] = generation_;
            parent_[nextState] = state;
            queue_.push_back(nextState);
        }
    }
    return std::nullopt;
}

void WaySearch::OpenRuns::build(const TileGrid& grid) {
    rows_ = grid.rows();
    cols_ = grid.cols();
    const size_t n = static_cast<size_t>(rows_) * cols_;
    up_.assign(n, 0);
    down_.assign(n, 0);
    left_.assign(n, 0);
    right_.assign(n, 0);
    rowTiles_.assign(n, 0);
    colTiles_.assign(n, 0);
    auto open = [&](int32_t r, int32_t c) { return !grid.occupied(r, c); };
    for (int32_t r = 0; r < rows_; ++r) {
        for (int32_t c = 0; c < cols_; ++c) {
            const int32_t tile = open(r, c) ? 0 : 1;
            rowTiles_[at(r, c)] = ((c > 0 ? rowTiles_[at(r, c - 1)] : 0) + tile);
            colTiles_[at(r, c)] = ((r > 0 ? colTiles_[at(r - 1, c)] : 0) + tile);
            // A run counts the open neighbour and the neighbour's own run; the
            // ring beyond the edge is one more open cell.
            down_[at(r, c)] = r == 0 ? 1 : (open(r - 1, c) ? down_[at(r - 1, c)] + 1 : 0);
            left_[at(r, c)] = c == 0 ? 1 : (open(r, c - 1) ? left_[at(r, c - 1)] + 1 : 0);
        }
    }
    for (int32_t r = rows_ - 1; r >= 0; --r) {
        for (int32_t c = cols_ - 1; c >= 0; --c) {
            up_[at(r, c)] = r == rows_ - 1 ? 1 : (open(r + 1, c) ? up_[at(r + 1, c)] + 1 : 0);
            right_[at(r, c)] = c == cols_ - 1 ? 1 : (open(r, c + 1) ? right_[at(r, c + 1)] + 1 : 0);
        }
    }
}

bool WaySearch::OpenRuns::rowClearBetween(int32_t row, int32_t c1, int32_t c2) const {
    if (row < 0 || row >= rows_) return true;  // the ring holds no tile
    if (c1 > c2) std::swap(c1, c2);
    if (c2 - c1 <= 1) return true;
    return rowTiles_[at(row, c2 - 1)] - rowTiles_[at(row, c1)] == 0;
}

bool WaySearch::OpenRuns::colClearBetween(int32_t col, int32_t r1, int32_t r2) const {
    if (col < 0 || col >= cols_) return true;
    if (r1 > r2) std::swap(r1, r2);
    if (r2 - r1 <= 1) return true;
    return colTiles_[at(r2 - 1, col)] - colTiles_[at(r1, col)] == 0;
}

// A path of at most two turns is three straight segments, either vertical -
// horizontal - vertical through some row y, or horizontal - vertical -
// horizontal through some column x (segments may be empty). The first and
// last segments lie within the open runs of the two tiles, so only the rows
// and columns both runs reach need their middle segment checked.
bool WaySearch::OpenRuns::joinable(Cell a, Cell b) const {
    if (a == b) return false;
    const size_t ia = at(a.row, a.col);
    const size_t ib = at(b.row, b.col);
    if (a.col == b.col && colClearBetween(a.col, a.row, b.row)) return true;
    if (a.row == b.row && rowClearBetween(a.row, a.col, b.col)) return true;

    const int32_t yLo = std::max(a.row - down_[ia], b.row - down_[ib]);
    const int32_t yHi = std::min(a.row + up_[ia], b.row + up_[ib]);
    for (int32_t y = yLo; y <= yHi; ++y) {
        if (a.col != b.col && rowClearBetween(y, a.col, b.col)) return true;
    }
    const int32_t xLo = std::max(a.col - left_[ia], b.col - left_[ib]);
    const int32_t xHi = std::min(a.col + right_[ia], b.col + right_[ib]);
    for (int32_t x = xLo; x <= xHi; ++x) {
        if (a.row != b.row && colClearBetween(x, a.row, b.row)) return true;
    }
    return false;
}

bool WaySearch::canJoin(const TileGrid& grid, Cell from, Cell to) {
    if (!validPair(grid, from, to)) return false;
    runs_.build(grid);
    return runs_.joinable(from, to);
}

bool WaySearch::checkNeedSwap(const TileGrid& grid) {
    tiles_.clear();
    for (int32_t r = 0; r < grid.rows(); ++r) {
        for (int32_t c = 0; c < grid.cols(); ++c) {
            if (grid.occupied(r, c)) tiles_.emplace_back(grid.value(r, c), r * grid.cols() + c);
        }
    }
    if (tiles_.empty()) return false;
    runs_.build(grid);
    // Joining is symmetric, so each unordered pair of equal tiles is tried once.
    std::sort(tiles_.begin(), tiles_.end());
    for (size_t i = 0; i < tiles_.size(); ++i) {
        const Cell a{tiles_[i].second / grid.cols(), tiles_[i].second % grid.cols()};
        for (size_t j = i + 1; j < tiles_.size() && tiles_[j].first == tiles_[i].first; ++j) {
            const Cell b{tiles_[j].second / grid.cols(), tiles_[j].second % grid.cols()};
            if (runs_.joinable(a, b)) return false;
        }
    }
    return true;
}

}  // namespace tess
