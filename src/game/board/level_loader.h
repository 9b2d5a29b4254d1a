// Maps a level number to its packaged record and reads it. Levels above the
// highest stored one replay the last stored record; callers stamp the number
// they asked for into the record's index.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/text_resources.h"
#include "game/board/board_json.h"

namespace tess {

inline constexpr int32_t DEFAULT_MAX_LEVEL = 100;

// "LevelString/Level_" + n; level 0 is the board tutorial.
std::string levelResourcePath(int32_t n);

// The record of level min(index, maxLevel) with its index set to that level, or
// none (with a logged reason) when the resource is missing, empty or not a record.
std::optional<BoardJson> loadLevelRecord(const TextResources& resources, int32_t maxLevel,
                                         int32_t index);

}  // namespace tess
