// What a player sees of the board before tapping: whether it takes taps now,
// whether the tutorial holds it to its highlighted tiles. Shared by the
// steady player and the player models.
#pragma once

#include "game/board/board.h"

namespace tess {

// Two tiles a player means to tap, in that order.
struct TilePair {
    Piece* first;
    Piece* second;
};

// False while the turn is locked (rockets, a shift, a stuck board before its
// repair) and while tiles still glide to the cells the grid already gives them.
bool boardTakesTaps(const Board& board);

bool tutorialShown(const Board& board);

// A tile the player may tap: on the tutorial only the highlighted ones.
bool tappable(const Piece* piece, bool tutorial);

bool inItsCell(const Board& board, const Piece& piece);

}  // namespace tess
