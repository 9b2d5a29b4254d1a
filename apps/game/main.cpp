// tessaloo: the desktop game. A window by default; --headless (or an
// off-screen video driver) draws without one, for screenshots and tests.
#include <chrono>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "game_loop.h"
#include "game_options.h"

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
#ifdef __GLIBC__
    // Pictures over 128 KiB go back to the system when a screen
    // frees them. Left to itself, glibc raises this threshold after the first
    // big free and keeps later pictures in a heap that never shrinks.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    tess::app::GameOptions options;
    if (const auto exitCode = tess::app::parseGameOptions(argc, argv, options)) return *exitCode;
    return tess::app::runGame(options, launched);
}
