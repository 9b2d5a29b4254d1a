// What tests that play with real pointer input ask the running page: where on
// the canvas two equal tiles lie that can be joined now (or that cannot), and
// how many tiles are left, and the state line it shows.
#pragma once

#include <optional>
#include <string>

#include "engine/camera.h"
#include "game/board/board.h"
#include "platform/web/web_page.h"
#include "session/game_session.h"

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

// #state: play time, level, outcome, whether the home screen shows, tiles on
// the board, the open map's scroll, whether a level's target popup and the
// pause popup show, the level's clock.
std::string pageStateLine(const GameSession& session, double played);

}  // namespace tess::app
