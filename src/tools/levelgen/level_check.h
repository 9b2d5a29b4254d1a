// Checks of a level set before it ships: every record from 0 to the highest
// level is present and well formed, its tiles come in pairs on an even number
// of occupied cells, no two levels share a record, and level 0 works as the
// guided tutorial on the real board.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/board/board_json.h"
#include "tools/play_table.h"

namespace tess {

struct LevelProblem {
    int32_t level;
    std::string message;
};

// Tile values (rockets included) that occur an odd number of times.
std::vector<std::string> unpairedValues(const BoardJson& record);

// The occupied cells, when there is an odd number of them: one tile can never
// leave the board.
std::optional<std::string> oddBoard(const BoardJson& record);

// What keeps a record from serving as the tutorial: a board under 5 x 3, a
// start-up shuffle, a shift or bomb before the third pair, or a highlighted
// pair that is not an equal pair joinable at its turn, found by playing the
// three steps on a table's real board.
std::vector<std::string> tutorialProblems(const PlayTableMaker& makeTable, const BoardJson& record);

// The highest --max-level the checker takes: far past any level set we ship,
// and a check of that many records still ends within minutes.
inline constexpr int32_t MAX_CHECKED_LEVEL = 9999;

// Every problem of the records Level_0.txt .. Level_<maxLevel>.txt in folder;
// a record equal to an earlier level's apart from its index is reported at the later level.
std::vector<LevelProblem> checkLevelFolder(const PlayTableMaker& makeTable,
                                           const std::filesystem::path& folder, int32_t maxLevel);

}  // namespace tess
