// What SDL and the sound library say on their own goes to the game's log, not
// straight to the terminal: a player's terminal holds the run's outcome and
// the warnings that matter to them, and the log keeps the rest.
#pragma once

namespace tess::sdl {

// Once, before SDL starts; later calls do nothing.
void routeLibraryMessagesToLog();

}  // namespace tess::sdl
