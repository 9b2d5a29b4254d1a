/*
 * Extends a path by one step on a copy, leaving the original usable for other branches, and
 * refuses steps that double back or turn too often.
 */
#include "game/board/way.h"

namespace tess {

bool Way::mayFollow(int32_t current, int32_t next) {
    if (!isDirection(next)) return false;
    const bool currentVertical = current == UP || current == DOWN;
    const bool nextVertical = next == UP || next == DOWN;
    // Only a step straight back is refused: it would re-enter the cell just left.
    return current == 0 || current == next || currentVertical != nextVertical;
}

std::optional<Way> Way::add(int32_t direction) const {
    if (!mayFollow(currentDirection, direction)) return std::nullopt;
    Way w = clone();
    w.tail.push_back(direction);
    if (direction != currentDirection) {
        w.currentDirection = direction;
        // The first step sets a direction without counting as a turn: LEFT, LEFT, UP, RIGHT makes
        // two.
        if (currentDirection > 0) ++w.angleCount;
    }
    switch (direction) {
        case UP:
            ++w.r;
            break;
        case DOWN:
            --w.r;
            break;
        case LEFT:
            --w.c;
            break;
        case RIGHT:
            ++w.c;
            break;
    }
    // Checked after counting, so exactly two turns pass and a third fails; needCheckFail raises
    // the limit to four.
    if (w.angleCount > turnLimit(needCheckFail)) return std::nullopt;
    return w;
}

}  // namespace tess
