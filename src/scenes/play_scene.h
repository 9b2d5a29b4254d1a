// Assembles the play scene: the camera and the board with its loader, its
// templates, its child objects and its announcements wired to the screens.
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

// Where the combo banner and its timer bar start; the play screen moves them
// into the band between the board and its top bar at every level start.
inline constexpr Vec3 COMBO_BANNER_POSITION{0.0f, 8.2f, 0.0f};
inline constexpr Vec3 COMBO_TIMER_POSITION{0.0f, 7.4f, 0.0f};
inline constexpr int32_t COMBO_SORTING_LAYER = 5;

// The tutorial's dark overlay covers the whole visible world.
inline constexpr int32_t TUTORIAL_OVERLAY_ORDER = 200;
inline constexpr float TUTORIAL_OVERLAY_SIZE = 30.0f;

PlayScene buildPlayScene(Scene& scene);

}  // namespace tess
