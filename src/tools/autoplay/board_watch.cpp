#include "tools/autoplay/board_watch.h"

#include "engine/game_object.h"

namespace tess {

bool boardTakesTaps(const Board& board) {
    if (board.isTurnLocked()) return false;
    // After a slide the cells change at once, but each tile learns its new cell
    // only when its glide starts half a second later; a search before that
    // would look at the old cells.
    const PieceGrid& map = board.getPieces();
    for (int32_t r = 0; r < map.rows(); ++r) {
        for (int32_t c = 0; c < map.cols(); ++c) {
            const Piece* piece = map.at(r, c);
            if (piece && (piece->row != r || piece->col != c)) return false;
        }
    }
    return true;
}

bool tutorialShown(const Board& board) {
    const GameObject* tutorial = board.gameObject().findChild("Tutorial");
    return tutorial && tutorial->activeSelf();
}

bool tappable(const Piece* piece, bool tutorial) {
    return piece && (!tutorial || piece->isFocusTutorial);
}

bool inItsCell(const Board& board, const Piece& piece) {
    return board.getPieces().at(piece.row, piece.col) == &piece;
}

}  // namespace tess
