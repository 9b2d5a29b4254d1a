// Makes way for a fresh database without losing the old one: the file and its
// SQLite journal companions are renamed with a time stamp, for a person to
// look at later.
#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

namespace tess {

// Renames file to "<file>.damaged-YYYYMMDD-HHMMSS" (UTC; "-2", "-3"... when
// taken) and its "-wal" and "-shm" files along with it. Returns the new name
// of the file, or none with the reason in error.
std::optional<std::filesystem::path> setDatabaseAside(const std::filesystem::path& file,
                                                      std::error_code& error);

}  // namespace tess
