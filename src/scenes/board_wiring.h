// The board's announcements wired to the play screen and the popup manager of
// its scene. Each is looked up as the event fires, so a scene built without
// one of them (a tool, a test) runs the board alone.
#pragma once

#include "game/board/board.h"

namespace tess {

void wireBoardToScreens(Board& board);

}  // namespace tess
