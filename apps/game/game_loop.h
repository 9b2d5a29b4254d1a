// The desktop game's main loop: events, one scene step, drawing, screenshots,
// present, pacing to 120 frames a second.
#pragma once

#include <chrono>

#include "game_options.h"

namespace tess::app {

// Returns the process exit code.
int runGame(const GameOptions& options, std::chrono::steady_clock::time_point launched);

}  // namespace tess::app
