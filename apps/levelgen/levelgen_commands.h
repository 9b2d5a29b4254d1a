// The tessaloo-levelgen commands. Each returns the exit code: 0 when done, 1
// when levels could not be written or the check found problems, 2 on bad input.
#pragma once

#include <cstdint>
#include <string>

namespace tess::levelgen {

inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FAILED = 1;
inline constexpr int EXIT_BAD_INPUT = 2;

// A shape name of the library; for a series also "random", a shape drawn per level.
inline constexpr const char* RANDOM_SHAPE = "random";

struct SeriesArgs {
    int32_t from = 1;
    int32_t to = 1;
    uint64_t seed = 0;
    std::string shape;  // empty: full boards
    std::string out;
};

struct OneArgs {
    int32_t difficulty = 1;
    bool dir = false;
    bool ring = false;
    bool bomb = false;
    bool duration = false;
    int32_t rockets = 0;
    std::string shape;  // empty: the full board
    double secondsPerTile = 3.5;
    int32_t dirFrom = 0;
    int32_t index = 1;
    uint64_t seed = 1;
    std::string out;
};

struct CheckArgs {
    std::string folder;
    int32_t maxLevel = 0;
};

int runSeries(const SeriesArgs& args);
int runOne(const OneArgs& args);
int runCheck(const CheckArgs& args);

// The packaged level folder, where levels are written and checked by default.
std::string defaultLevelFolder();

}  // namespace tess::levelgen
