// Where the camera looks and how far it sees so that a board, the ring of
// cells around it and the combo banner above it all sit in the free band
// between the HUD's top and bottom bars, for any board size. Pure arithmetic
// on laid-out boxes, so it can be tested on its own.
#pragma once

#include <cstdint>

#include "engine/vec.h"

namespace tess {

// The screen between the HUD's bars, in shares of the half-height from the
// centre: +1 is the top edge, -1 the bottom edge.
struct PlayArea {
    float top = 1;
    float bottom = -1;
};

struct BoardGeometry {
    int32_t rows = 0;
    int32_t cols = 0;
    float cellX = 1;
    float cellY = 1;
};

struct BoardFrame {
    float cameraSize = 0;  // half the visible height, world units
    Vec3 cameraPosition{};
    // The combo banner and its timer bar, in the band above the board's ring.
    Vec3 bannerPosition{};
    Vec3 timerPosition{};
    float comboScale = 1;  // of the banner and the bar: the same size on screen for every board
};

// The ring's cells sit this many cells out from the outer tiles; a path along
// them, with its stars, reaches a little further.
inline constexpr float RING_CELLS_OUT = 0.75f;
inline constexpr float RING_PATH_REACH = 0.5f;  // world units past the ring's centre line
// The combo banner's band above the board at a camera of the design size, in
// world units: the banner (1), its timer bar (0.25) and the gaps around them.
inline constexpr float COMBO_BANNER_HEIGHT = 1.0f;
inline constexpr float COMBO_TIMER_HEIGHT = 0.25f;
inline constexpr float COMBO_GAP = 0.15f;
inline constexpr float COMBO_BAND_HEIGHT = COMBO_BANNER_HEIGHT + COMBO_TIMER_HEIGHT + 3 * COMBO_GAP;

// The frame of a board: at least minCameraSize, larger when the board with
// its ring and the banner's band would not fit the play area. aspect is the
// screen's width over its height; designCameraSize the camera size at which
// the banner has its own size.
BoardFrame frameBoard(const BoardGeometry& board, const PlayArea& area, float minCameraSize,
                      float aspect, float designCameraSize);

}  // namespace tess
