// Board operations of the level authoring tool.
#include "engine/camera.h"
#include "engine/game_object.h"
#include "game/board/board.h"

namespace tess {
namespace {

// Builds and reshapes boards for level authoring. Both generate calls replace the whole grid with
// value-0 tiles sized from ROW and COL; one then numbers them in pairs and shuffles, the other
// only arranges. Stamping edits the current grid in place.
float authoringCameraSize(int32_t rows, int32_t cols) {
    if (cols <= 5) return 9.4f;
    // The side further past 5 columns or 8 rows decides: 10 rows by 8 columns gives max(3, 2) *
    // 1.2 + 10 = 13.6.
    return static_cast<float>(std::max(cols - 5, rows - 8)) * 1.2f + 10.0f;
}

}  // namespace

void Board::fillWithBlankTiles() {
    for (int32_t r = 0; r < map.rows(); ++r) {
        for (int32_t c = 0; c < map.cols(); ++c) {
            if (Piece* piece = map.at(r, c)) piece->gameObject().destroy();
        }
    }
    // The old tiles must be destroyed first, since this drops the grid's pointers to them.
    map = PieceGrid(std::max(ROW, 0), std::max(COL, 0));
    for (int32_t r = 0; r < map.rows(); ++r) {
        for (int32_t c = 0; c < map.cols(); ++c) createTile(r, c, 0);
    }
    setCameraSize(authoringCameraSize(ROW, COL));
}

void Board::generateBoard() {
    fillWithBlankTiles();
    doRandom(false);
}

void Board::generateBoardForDebug() {
    fillWithBlankTiles();
    doArrange(false);
}

bool Board::stampShape(const std::vector<bool>& occupied) {
    if (occupied.size() != static_cast<size_t>(map.rows()) * map.cols()) return false;
    for (int32_t r = 0; r < map.rows(); ++r) {
        for (int32_t c = 0; c < map.cols(); ++c) {
            Piece* piece = map.at(r, c);
            const bool keep = occupied[static_cast<size_t>(map.cols()) * r + c];
            if (keep && !piece) {
                createTile(r, c, 0);
            } else if (!keep && piece) {
                piece->gameObject().destroy();
                map.clear(r, c);
            }
        }
    }
    doArrange(false);
    return true;
}

void Board::doRandom(bool smooth) {
    const int32_t cells = map.rows() * map.cols();
    // Consecutive row-major cells share a value: with COLOR 3, cells 0 to 7 get 0, 0, 1, 1, 2, 2,
    // 0, 0. An odd last cell keeps its number.
    for (int32_t i = 0; i + 1 < cells; i += 2) {
        const int32_t v = COLOR != 0 ? (i / 2) % COLOR : i / 2;
        for (const int32_t k : {i, i + 1}) {
            if (Piece* piece = map.at(k / map.cols(), k % map.cols())) piece->setNumber(v);
        }
    }
    swapPosition(smooth, true);
}

}  // namespace tess
