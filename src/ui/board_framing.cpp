#include "ui/board_framing.h"

#include <algorithm>

namespace tess {

BoardFrame frameBoard(const BoardGeometry& board, const PlayArea& area, float minCameraSize,
                      float aspect, float designCameraSize) {
    // Half the board's extent out to what a path along the ring covers.
    const auto halfExtent = [](int32_t cells, float cell) {
        return 0.5f * static_cast<float>(std::max(cells - 1, 0)) * cell + RING_CELLS_OUT * cell +
               RING_PATH_REACH;
    };
    const float halfHeight = halfExtent(board.rows, board.cellY);
    const float halfWidth = halfExtent(board.cols, board.cellX);
    // The banner's band is a share of the screen, as the HUD is.
    const float bandShare = COMBO_BAND_HEIGHT / designCameraSize;
    const float boardTop = area.top - bandShare;
    const float boardShare = std::max(boardTop - area.bottom, 0.05f);

    BoardFrame frame;
    frame.cameraSize = std::max({minCameraSize, 2 * halfHeight / boardShare,
                                 aspect > 0 ? halfWidth / aspect : 0.0f});
    const float size = frame.cameraSize;
    // The board's centre lands in the middle of its part of the band.
    const float centreShare = 0.5f * (boardTop + area.bottom);
    frame.cameraPosition = {0, -centreShare * size, 0};
    frame.comboScale = size / designCameraSize;
    const float bandTop = frame.cameraPosition.y + area.top * size;
    const float bannerY = bandTop - (COMBO_GAP + 0.5f * COMBO_BANNER_HEIGHT) * frame.comboScale;
    const float timerY = bannerY - (0.5f * COMBO_BANNER_HEIGHT + COMBO_GAP +
                                    0.5f * COMBO_TIMER_HEIGHT) * frame.comboScale;
    frame.bannerPosition = {0, bannerY, 0};
    frame.timerPosition = {0, timerY, 0};
    return frame;
}

}  // namespace tess
