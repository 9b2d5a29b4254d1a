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

// The boards --size takes: those the play screen lays out. The animals are
// the tile art's 20 kinds.
inline constexpr int32_t MIN_BOARD_ROWS = 5;
inline constexpr int32_t MIN_BOARD_COLS = 3;
inline constexpr int32_t MAX_BOARD_ROWS = 12;
inline constexpr int32_t MAX_BOARD_COLS = 7;
inline constexpr int32_t MAX_KINDS = 20;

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
    std::string size;   // ROWSxCOLS in place of the difficulty's board; empty: the difficulty's
    int32_t kinds = 0;  // animal kinds with --size; 0: as many as the difficulty's board has
    double secondsPerTile = 3.5;
    int32_t dirFrom = 0;
    int32_t index = 1;
    uint64_t seed = 1;
    std::string out;
};

struct CheckArgs {
    std::string folder;
    int32_t maxLevel = 0;
    // The difficulty curve: the rules on the committed table (when given), and
    // a rerun of the players on a sample of levels (all of them with curveAll),
    // compared with the table.
    bool curve = false;
    std::string table;
    int32_t sample = 10;
    bool curveAll = false;
    int32_t jobs = 1;
};

int runSeries(const SeriesArgs& args);
int runOne(const OneArgs& args);
int runCheck(const CheckArgs& args);

// The packaged level folder, where levels are written and checked by default.
std::string defaultLevelFolder();

}  // namespace tess::levelgen
