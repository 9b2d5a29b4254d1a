// What tests that play with real pointer input ask the running page: where on
// the canvas two equal tiles lie that can be joined now (or that cannot), and
// how many tiles are left.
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

// The first pair of equal tiles in row-major order that joins, or with
// `joins` false that does not; none when there is no such pair.
std::optional<CanvasPair> equalPairOnCanvas(Board& board, const Camera& camera,
                                            const web::CanvasSize& canvas, bool joins);

int tilesLeft(const Board& board);

}  // namespace tess::app
