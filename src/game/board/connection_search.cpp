#include "game/board/connection_search.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>

namespace tess {

namespace {

constexpr int32_t DIRECTION_SLOTS = 5;  // 0 for the start, then UP .. RIGHT
// Place of each direction in the search order LEFT, RIGHT, DOWN, UP.
constexpr std::array<int32_t, DIRECTION_SLOTS> SEARCH_RANK = {0, 3, 2, 0, 1};
// The steps that may follow each direction, in search order; 0 ends a list.
constexpr std::array<std::array<int32_t, 4>, DIRECTION_SLOTS> NEXT_STEPS = {{
    {Way::LEFT, Way::RIGHT, Way::DOWN, Way::UP},
    {Way::LEFT, Way::RIGHT, Way::UP, 0},
    {Way::LEFT, Way::RIGHT, Way::DOWN, 0},
    {Way::LEFT, Way::DOWN, Way::UP, 0},
    {Way::RIGHT, Way::DOWN, Way::UP, 0},
}};
constexpr std::array<int32_t, DIRECTION_SLOTS> ROW_STEP = {0, 1, -1, 0, 0};
constexpr std::array<int32_t, DIRECTION_SLOTS> COL_STEP = {0, 0, 0, -1, 1};
constexpr uint8_t NOT_REACHED = 0xff;

bool insideGrid(const TileGrid& grid, Cell cell) {
    return grid.inside(cell.row, cell.col);
}

// The grid framed by the ring (free) and a wall (blocked) one cell further out,
// so walks stop at the ring's edge without bounds checks.
struct FramedGrid {
    const uint8_t* blocked;
    int32_t width;

    int32_t at(Cell cell) const { return (cell.row + 2) * width + cell.col + 2; }

    // Free cells passed walking from `start` in steps of `stride`.
    int32_t freeSteps(int32_t start, int32_t stride) const {
        int32_t steps = 0;
        for (int32_t cell = start + stride; !blocked[cell]; cell += stride) ++steps;
        return steps;
    }

    // No tile strictly between two cells of one row, or of one column.
    bool clearBetween(int32_t first, int32_t last, int32_t stride) const {
        for (int32_t cell = std::min(first, last) + stride; cell < std::max(first, last);
             cell += stride) {
            if (blocked[cell]) return false;
        }
        return true;
    }
};

struct Run {
    int32_t direction;
    int32_t length;
};

// A path of at most two turns as its straight runs, none of them empty.
struct Runs {
    std::array<Run, 3> runs{};
    int32_t count = 0;
    int32_t length = 0;

    void append(int32_t direction, int32_t runLength) {
        if (runLength == 0) return;
        runs[count++] = {direction, runLength};
        length += runLength;
    }
};

int32_t vertical(int32_t fromRow, int32_t toRow) {
    return toRow > fromRow ? Way::UP : Way::DOWN;
}

int32_t horizontal(int32_t fromCol, int32_t toCol) {
    return toCol > fromCol ? Way::RIGHT : Way::LEFT;
}

// Whether `a`'s steps come before `b`'s in search order; both have one length.
bool comesBefore(const Runs& a, const Runs& b) {
    int32_t i = 0;
    int32_t j = 0;
    int32_t leftA = a.runs[0].length;
    int32_t leftB = b.runs[0].length;
    while (i < a.count && j < b.count) {
        if (a.runs[i].direction != b.runs[j].direction) {
            return SEARCH_RANK[a.runs[i].direction] < SEARCH_RANK[b.runs[j].direction];
        }
        const int32_t common = std::min(leftA, leftB);
        leftA -= common;
        leftB -= common;
        if (leftA == 0 && ++i < a.count) leftA = a.runs[i].length;
        if (leftB == 0 && ++j < b.count) leftB = b.runs[j].length;
    }
    return false;
}

void keepBetter(std::optional<Runs>& best, const Runs& candidate) {
    if (!best || candidate.length < best->length ||
        (candidate.length == best->length && comesBefore(candidate, *best))) {
        best = candidate;
    }
}

// The path the reference returns under the normal limit, found without a search.
// Every path of at most two turns is a straight line, or three runs whose middle
// lies on some row (vertical-horizontal-vertical) or some column (horizontal-
// vertical-horizontal), the outer runs possibly empty. The outer runs stay within
// the free stretch each end sees along its column or row, so only the middle
// lines both stretches reach are candidates; of those the shortest wins, ties
// going to the step sequence that comes first, as in the reference's queue.
std::optional<Runs> shortestTwoTurnPath(const FramedGrid& grid, Cell from, Cell to) {
    const int32_t width = grid.width;
    const int32_t start = grid.at(from);
    const int32_t target = grid.at(to);
    const int32_t fromDown = grid.freeSteps(start, -width);
    const int32_t fromUp = grid.freeSteps(start, width);
    const int32_t fromLeft = grid.freeSteps(start, -1);
    const int32_t fromRight = grid.freeSteps(start, 1);
    const int32_t toDown = grid.freeSteps(target, -width);
    const int32_t toUp = grid.freeSteps(target, width);
    const int32_t toLeft = grid.freeSteps(target, -1);
    const int32_t toRight = grid.freeSteps(target, 1);

    std::optional<Runs> best;
    if (from.col == to.col || from.row == to.row) {
        const int32_t stride = from.col == to.col ? width : 1;
        if (grid.clearBetween(start, target, stride)) {
            Runs line;
            line.append(
                from.col == to.col ? vertical(from.row, to.row) : horizontal(from.col, to.col),
                std::abs(to.row - from.row) + std::abs(to.col - from.col));
            return line;  // no other path is as short
        }
    }
    if (from.col != to.col) {
        const int32_t low = std::max(from.row - fromDown, to.row - toDown);
        const int32_t high = std::min(from.row + fromUp, to.row + toUp);
        for (int32_t row = low; row <= high; ++row) {
            if (!grid.clearBetween(grid.at({row, from.col}), grid.at({row, to.col}), 1)) continue;
            Runs path;
            path.append(vertical(from.row, row), std::abs(row - from.row));
            path.append(horizontal(from.col, to.col), std::abs(to.col - from.col));
            path.append(vertical(row, to.row), std::abs(to.row - row));
            keepBetter(best, path);
        }
    }
    if (from.row != to.row) {
        const int32_t low = std::max(from.col - fromLeft, to.col - toLeft);
        const int32_t high = std::min(from.col + fromRight, to.col + toRight);
        for (int32_t col = low; col <= high; ++col) {
            if (!grid.clearBetween(grid.at({from.row, col}), grid.at({to.row, col}), width)) {
                continue;
            }
            Runs path;
            path.append(horizontal(from.col, col), std::abs(col - from.col));
            path.append(vertical(from.row, to.row), std::abs(to.row - from.row));
            path.append(horizontal(col, to.col), std::abs(to.col - col));
            keepBetter(best, path);
        }
    }
    return best;
}

Way wayAlong(const Runs& path, Cell from, Cell to) {
    Way way(from);
    way.r = to.row;
    way.c = to.col;
    way.angleCount = path.count - 1;
    way.currentDirection = path.runs[path.count - 1].direction;
    way.tail.reserve(path.length);
    for (int32_t i = 0; i < path.count; ++i) {
        way.tail.insert(way.tail.end(), path.runs[i].length, path.runs[i].direction);
    }
    return way;
}

// Fewest further turns a path entering `at` by a step in `direction` needs to
// reach `to`, obstacles aside: none with `to` straight ahead, one with it to a
// side, two with it behind to a side and three with it straight behind.
int32_t turnsStillNeeded(Cell at, int32_t direction, Cell to) {
    const int32_t rows = to.row - at.row;
    const int32_t cols = to.col - at.col;
    const bool verticalMove = direction == Way::UP || direction == Way::DOWN;
    const int32_t ahead = direction == Way::UP      ? rows
                          : direction == Way::DOWN  ? -rows
                          : direction == Way::RIGHT ? cols
                                                    : -cols;
    const int32_t aside = verticalMove ? cols : rows;
    if (aside == 0) return ahead > 0 ? 0 : 3;
    return ahead >= 0 ? 1 : 2;
}

}  // namespace

bool checkAddNext(const std::optional<Way>& next, const TileGrid& grid, Cell to) {
    if (!next) return false;
    if (!grid.inside(next->r, next->c)) return true;
    return !grid.occupied(next->r, next->c) || (next->r == to.row && next->c == to.col);
}

std::optional<Way> findWayReference(const TileGrid& grid, Cell from, Cell to, bool needCheckFail) {
    if (!insideGrid(grid, from) || !insideGrid(grid, to)) return std::nullopt;
    Way start(from);
    start.needCheckFail = needCheckFail;
    std::deque<Way> queue;
    queue.push_back(std::move(start));
    while (!queue.empty()) {
        const Way w = std::move(queue.front());
        queue.pop_front();
        if (w.r == to.row && w.c == to.col) return w;
        const auto tryStep = [&](int32_t direction) {
            std::optional<Way> next = w.add(direction);
            if (checkAddNext(next, grid, to)) queue.push_back(std::move(*next));
        };
        if (w.c >= 0) tryStep(Way::LEFT);
        if (w.c <= grid.cols() - 1) tryStep(Way::RIGHT);
        if (w.r >= 0) tryStep(Way::DOWN);
        if (w.r <= grid.rows() - 1) tryStep(Way::UP);
    }
    return std::nullopt;
}

bool checkNeedSwapReference(const TileGrid& grid) {
    std::vector<Cell> tiles;
    for (int32_t k = 0; k < grid.rows() * grid.cols(); ++k) {
        const Cell cell{k / grid.cols(), k % grid.cols()};
        if (grid.occupied(cell.row, cell.col)) tiles.push_back(cell);
    }
    if (tiles.empty()) return false;
    for (const Cell a : tiles) {
        for (const Cell b : tiles) {
            if (a == b || grid.value(a.row, a.col) != grid.value(b.row, b.col)) continue;
            if (findWayReference(grid, a, b, false)) return false;
        }
    }
    return true;
}

void WaySearch::frameGrid(const TileGrid& grid) {
    // A board's many searches between two moves share one frame.
    if (grid.revision() == framedRevision_) return;
    framedRevision_ = grid.revision();
    width_ = grid.cols() + 4;
    const int32_t height = grid.rows() + 4;
    blocked_.assign(static_cast<size_t>(width_) * height, 0);
    std::fill_n(blocked_.begin(), width_, 1);
    std::fill_n(blocked_.end() - width_, width_, 1);
    for (int32_t row = 1; row < height - 1; ++row) {
        uint8_t* line = &blocked_[static_cast<size_t>(row) * width_];
        line[0] = 1;
        line[width_ - 1] = 1;
        if (row < 2 || row >= height - 2) continue;
        for (int32_t col = 0; col < grid.cols(); ++col) {
            line[col + 2] = grid.occupied(row - 2, col) ? 1 : 0;
        }
    }
}

// Breadth-first search over states instead of paths. The reference's queue holds
// paths ordered by length and, within a length, by step sequence; every prefix of
// the path it returns is the first path in that order to reach its state, because
// what may follow depends only on the state. So keeping the first path per state
// finds the same path. Dropped, as they cannot change the result: a state reached
// with no fewer turns than an earlier path to the same cell and direction (that
// path does at least as well), and one whose turns cannot reach `to` in the limit.
std::optional<Way> WaySearch::searchStates(Cell from, Cell to, bool needCheckFail) {
    const FramedGrid grid{blocked_.data(), width_};
    const int32_t target = grid.at(to);
    const int32_t limit = Way::turnLimit(needCheckFail);
    const std::array<int32_t, DIRECTION_SLOTS> cellStep = {0, width_, -width_, -1, 1};
    fewestTurns_.assign(blocked_.size() * DIRECTION_SLOTS, NOT_REACHED);
    steps_.clear();
    steps_.push_back({grid.at(from), -1, from, 0, 0});
    for (size_t head = 0; head < steps_.size(); ++head) {
        const Step step = steps_[head];
        for (const int32_t direction : NEXT_STEPS[step.direction]) {
            if (direction == 0) break;
            const int32_t turns =
                step.turns + (step.direction != 0 && direction != step.direction ? 1 : 0);
            const Cell at{step.at.row + ROW_STEP[direction], step.at.col + COL_STEP[direction]};
            const int32_t cell = step.cell + cellStep[direction];
            if (cell == target) {
                if (turns > limit) continue;
                steps_.push_back({cell, static_cast<int32_t>(head), at, direction, turns});
                return wayTo(steps_.size() - 1, from, needCheckFail);
            }
            if (blocked_[cell] || turns + turnsStillNeeded(at, direction, to) > limit) continue;
            uint8_t& fewest = fewestTurns_[static_cast<size_t>(cell) * DIRECTION_SLOTS + direction];
            if (turns >= fewest) continue;
            fewest = static_cast<uint8_t>(turns);
            steps_.push_back({cell, static_cast<int32_t>(head), at, direction, turns});
        }
    }
    return std::nullopt;
}

Way WaySearch::wayTo(size_t last, Cell from, bool needCheckFail) const {
    Way way(from);
    way.needCheckFail = needCheckFail;
    const Step& end = steps_[last];
    way.r = end.at.row;
    way.c = end.at.col;
    way.angleCount = end.turns;
    way.currentDirection = end.direction;
    size_t length = 0;
    for (int32_t i = static_cast<int32_t>(last); steps_[i].parent >= 0; i = steps_[i].parent) {
        ++length;
    }
    way.tail.resize(length);
    for (int32_t i = static_cast<int32_t>(last); steps_[i].parent >= 0; i = steps_[i].parent) {
        way.tail[--length] = steps_[i].direction;
    }
    return way;
}

std::optional<Way> WaySearch::findWay(const TileGrid& grid, Cell from, Cell to,
                                      bool needCheckFail) {
    if (!insideGrid(grid, from) || !insideGrid(grid, to)) return std::nullopt;
    if (from == to) {
        Way way(from);
        way.needCheckFail = needCheckFail;
        return way;
    }
    frameGrid(grid);
    if (needCheckFail) return searchStates(from, to, needCheckFail);
    const std::optional<Runs> path = shortestTwoTurnPath({blocked_.data(), width_}, from, to);
    if (!path) return std::nullopt;
    return wayAlong(*path, from, to);
}

bool WaySearch::canJoin(const TileGrid& grid, Cell from, Cell to) {
    if (!insideGrid(grid, from) || !insideGrid(grid, to)) return false;
    if (from == to) return true;
    frameGrid(grid);
    return shortestTwoTurnPath({blocked_.data(), width_}, from, to).has_value();
}

bool WaySearch::checkNeedSwap(const TileGrid& grid) {
    tiles_.clear();
    for (int32_t row = 0; row < grid.rows(); ++row) {
        for (int32_t col = 0; col < grid.cols(); ++col) {
            if (grid.occupied(row, col)) tiles_.push_back({grid.value(row, col), {row, col}});
        }
    }
    if (tiles_.empty()) return false;
    frameGrid(grid);
    const FramedGrid framed{blocked_.data(), width_};
    // Joining is symmetric, so each unordered pair of equal tiles is tried once.
    std::sort(tiles_.begin(), tiles_.end(),
              [](const Tile& a, const Tile& b) { return a.value < b.value; });
    for (size_t first = 0; first < tiles_.size();) {
        size_t end = first + 1;
        while (end < tiles_.size() && tiles_[end].value == tiles_[first].value) ++end;
        for (size_t a = first; a < end; ++a) {
            for (size_t b = a + 1; b < end; ++b) {
                if (shortestTwoTurnPath(framed, tiles_[a].cell, tiles_[b].cell)) return false;
            }
        }
        first = end;
    }
    return true;
}

}  // namespace tess
