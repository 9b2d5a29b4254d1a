// Level record files in a level folder: Level_<index>.txt. Writing goes
// through a temporary file that is synced and renamed over the old one, so a
// crash leaves either the old level or the new one, never half of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/board/board_json.h"

namespace tess {

// The shipped level records: LevelString in the asset folder found beside
// the running program (in the first place looked in when none holds them).
std::filesystem::path packagedLevelFolder();

std::filesystem::path levelFilePath(const std::filesystem::path& folder, int32_t index);

struct LevelWrite {
    bool ok = false;
    std::filesystem::path path;
    std::string error;  // why it failed; empty on success
};

// Writes the record's JSON text and a line break as folder/Level_<index>.txt,
// creating the folder when needed. Refuses an index below 0.
LevelWrite writeLevelFile(const std::filesystem::path& folder, const BoardJson& record);

struct LevelRead {
    enum class Status { Ok, Missing, Malformed };
    Status status = Status::Missing;
    std::optional<BoardJson> record;
    std::string error;  // why it is missing or malformed
};

LevelRead readLevelFile(const std::filesystem::path& path);

}  // namespace tess
