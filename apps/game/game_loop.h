// The desktop game: the data folder taken, the log opened, SDL brought up with
// a window (or off-screen), the session started on the player's saved state,
// and the frame loop run on the SDL back end until the run ends.
#pragma once

#include <chrono>

#include "game_options.h"

namespace tess::app {

// Returns the process exit code.
int runGame(const GameOptions& options, std::chrono::steady_clock::time_point launched);

}  // namespace tess::app
