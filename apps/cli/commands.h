// The tessaloo-cli commands. Each prints one JSON object on stdout and returns
// the exit code; bad input gets a message on stderr and EXIT_BAD_INPUT.
#pragma once

#include <cstdint>
#include <string>

namespace tess::cli {

inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_BAD_INPUT = 2;

struct FindWayArgs {
    std::string levelPath;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    bool fail = false;
};

struct ReplayArgs {
    std::string levelPath;
    std::string tapsPath;
    uint64_t seed = 0;
    int fps = 60;
};

int runFindWay(const FindWayArgs& args);
int runNeedSwap(const std::string& levelPath);
int runShift(const std::string& levelPath, int dir, int turn);
int runReplay(const ReplayArgs& args);

}  // namespace tess::cli
