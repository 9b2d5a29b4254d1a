// The difficulty curve a level set is tuned to, checked on how the quick, the
// average and the slow player models fare on each level over seeds 1 to 20:
// the rules themselves, a measure of one level, and the reader of the table
// scripts/level-table writes (docs/levels.md).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/board/board_json.h"
#include "tools/autoplay/player_traits.h"
#include "tools/play_table.h"

namespace tess {

inline constexpr int32_t CURVE_SEEDS = 20;
inline constexpr int32_t CURVE_LEVELS = 100;
inline constexpr int32_t CURVE_WAVE = 10;
// The players in the order the table lists them.
inline constexpr std::array<PlayerTraits, 3> CURVE_PLAYERS{QUICK_PLAYER, AVERAGE_PLAYER,
                                                           SLOW_PLAYER};

struct PlayerResult {
    int32_t wins = 0;
    int32_t runs = 0;
    // Median of the won runs' game time over the time limit; none without a
    // win or a limit. Kept to two decimals, as the table shows it.
    std::optional<double> timeShare;

    double winRate() const { return runs > 0 ? static_cast<double>(wins) / runs : 0.0; }
    friend bool operator==(const PlayerResult&, const PlayerResult&) = default;
};

// One result per player of CURVE_PLAYERS.
using LevelResults = std::array<PlayerResult, CURVE_PLAYERS.size()>;
using CurveTable = std::map<int32_t, LevelResults>;

struct CurveProblem {
    std::string where;   // "Level_23", "wave 81-90", "levels 1-100"
    std::string player;  // the model the rule is about
    std::string message;
};

// Plays the level with the player on seeds 1 to `seeds`, a table each.
PlayerResult measurePlayer(const PlayTableMaker& makeTable, const BoardJson& level,
                           const PlayerTraits& player, int32_t seeds);

// The rules that a single level answers for by itself.
std::vector<CurveProblem> levelCurveProblems(int32_t level, const LevelResults& results);
// Every rule over a whole set (levels 1 to CURVE_LEVELS, each in the table).
std::vector<CurveProblem> setCurveProblems(const CurveTable& table);

// The table's rows read back from docs/levels.md; none (and error) when the
// file or its level table cannot be read.
std::optional<CurveTable> readCurveTable(const std::filesystem::path& path, std::string& error);

// "18/20, time 0.45" for messages.
std::string describeResult(const PlayerResult& result);

// The levels a sample of n takes: spread over the set, every place in a wave
// in turn (1, 12, 23, ... for ten).
std::vector<int32_t> curveSample(int32_t n, int32_t maxLevel);

}  // namespace tess
