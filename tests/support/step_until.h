// Frames stepped while work on another thread comes in. The limit is wall
// time, not a count of frames: a loaded machine may leave that thread waiting
// for seconds, and a minute means it never came.
#pragma once

#include <chrono>
#include <thread>

namespace tess::test {

// Steps until `done`, with `pause` between frames for the other thread;
// false when a minute passed without it.
template <class Step, class Done>
bool stepUntil(Step step, Done done, std::chrono::microseconds pause) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        step();
        std::this_thread::sleep_for(pause);
    }
    return true;
}

}  // namespace tess::test
