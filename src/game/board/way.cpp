#include "game/board/way.h"

namespace tess {
namespace {

bool isVertical(int32_t d) { return d == Way::UP || d == Way::DOWN; }
bool isHorizontal(int32_t d) { return d == Way::LEFT || d == Way::RIGHT; }

}  // namespace

std::optional<Way> Way::add(int32_t direction) const {
    if (isVertical(currentDirection) && !(isHorizontal(direction) || direction == currentDirection)) {
        return std::nullopt;
    }
    if (isHorizontal(currentDirection) && !(isVertical(direction) || direction == currentDirection)) {
        return std::nullopt;
    }
    Way w = clone();
    w.tail.push_back(direction);
    if (direction != currentDirection) {
        w.currentDirection = direction;
        if (currentDirection > 0) ++w.angleCount;
    }
    switch (direction) {
        case UP: ++w.r; break;
        case DOWN: --w.r; break;
        case LEFT: --w.c; break;
        case RIGHT: ++w.c; break;
        default: return std::nullopt;
    }
    if (w.angleCount > turnLimit()) return std::nullopt;
    return w;
}

}  // namespace tess
