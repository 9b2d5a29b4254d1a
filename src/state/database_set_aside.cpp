/*
 * Moves a database out of the way under a free time-stamped name. The main file is renamed first,
 * then each companion that exists follows under the same new stem, so the moved set still belongs
 * together. The first rename that fails ends the work, with its reason left in error.
 */
#include "state/database_set_aside.h"

#include <chrono>
#include <ctime>
#include <string>

namespace tess {
namespace {

constexpr const char* COMPANION_SUFFIXES[] = {"-wal", "-shm"};

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    // Appends to the whole name instead of replacing the extension: "a.db" with "-wal" gives
    // "a.db-wal", the name SQLite itself uses.
    return std::filesystem::path(file.string() + suffix);
}

// A name that no earlier damaged file of the same second holds.
std::filesystem::path freeAsideName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".damaged-" + utcStamp();
    std::filesystem::path candidate(base);
    std::error_code ignored;
    // exists() gives false on an error, so a path that cannot be examined ends the loop.
    for (int n = 2; std::filesystem::exists(candidate, ignored); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

}  // namespace

std::optional<std::filesystem::path> setDatabaseAside(const std::filesystem::path& file,
                                                      std::error_code& error) {
    const std::filesystem::path aside = freeAsideName(file);
    std::filesystem::rename(file, aside, error);
    if (error) return std::nullopt;
    // A journal left beside a fresh file would be replayed into it.
    for (const char* suffix : COMPANION_SUFFIXES) {
        const std::filesystem::path companion = withSuffix(file, suffix);
        std::error_code missing;
        if (!std::filesystem::exists(companion, missing)) continue;
        std::filesystem::rename(companion, withSuffix(aside, suffix), error);
        if (error) return std::nullopt;
    }
    return aside;
}

}  // namespace tess
