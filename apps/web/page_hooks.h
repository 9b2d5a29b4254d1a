// What tests that play with real pointer input ask the running page: where on
// the canvas two tiles lie that can be joined now, and how many tiles are left.
#pragma once

#include <optional>

#include "engine/camera.h"
#include "game/board/board.h"
#include "platform/web/web_page.h"

namespace tess::app {

struct CanvasPair {
    Vec2 first;  // CSS pixels from the canvas's top left
    Vec2 second;
};

// The first joinable pair in row-major order; none when no pair joins.
std::optional<CanvasPair> joinablePairOnCanvas(Board& board, const Camera& camera,
                                               const web::CanvasSize& canvas);

int tilesLeft(const Board& board);

}  // namespace tess::app
