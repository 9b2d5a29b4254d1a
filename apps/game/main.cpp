// tessaloo: the desktop game. A window by default; --headless (or an
// off-screen video driver) draws without one, for screenshots and tests.
#include <chrono>

#include "game_loop.h"
#include "game_options.h"

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
    tess::app::GameOptions options;
    if (const auto exitCode = tess::app::parseGameOptions(argc, argv, options)) return *exitCode;
    return tess::app::runGame(options, launched);
}
