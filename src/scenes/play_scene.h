// Assembles the play scene: the camera and the board with its loader, its
// templates and its child objects.
#pragma once

#include "engine/camera.h"
#include "engine/scene.h"
#include "game/board/board.h"

namespace tess {

struct PlayScene {
    Camera* camera = nullptr;
    Board* board = nullptr;
};

// Distances between neighbouring cell centres, in world units.
inline constexpr float CELL_DISTANCE_X = 1.6f;
inline constexpr float CELL_DISTANCE_Y = 1.6f;

PlayScene buildPlayScene(Scene& scene);

}  // namespace tess
