/*
 * Writes and reads one level record per file. A write goes from the record's text to a temporary
 * file, then a sync, a rename onto the final name and a sync of the folder, in that order, because
 * the rename may only publish contents already on disk. Failures come back as text in the result,
 * and the first one ends the write.
 */
#include "tools/levelgen/level_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include "engine/asset_folder.h"
#include "engine/outside_file.h"
#include "engine/text_resources.h"

namespace tess {
namespace {

// Reads errno, so it has to be called straight after the failing call, before another call can
// overwrite the value.
std::string systemError(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Writes all of text to a new file and syncs it, so that the rename that
// follows publishes complete contents. Empty on success; otherwise the reason,
// and a file it created is gone again.
std::string writeSynced(const std::filesystem::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return systemError("cannot create", path);
    std::string error;
    // write may take only part of the text, so each pass drops what was accepted and offers the
    // rest. An interrupted call is retried; a result of 0 counts as an error, or the loop could
    // spin forever.
    while (!text.empty() && error.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = systemError("cannot write", path);
        } else {
            text.remove_prefix(static_cast<size_t>(n));
        }
    }
    if (error.empty() && ::fsync(fd) != 0) error = systemError("cannot sync", path);
    // The descriptor is closed even after an earlier failure, whose message is kept because it
    // came first.
    if (::close(fd) != 0 && error.empty()) error = systemError("cannot close", path);
    if (!error.empty()) ::unlink(path.c_str());
    return error;
}

// Makes the rename itself durable; a folder that cannot be synced is not an error.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path packagedLevelFolder() {
    const std::filesystem::path self = runningExecutable();
    const AssetFolderSearch search = findAssetFolder(std::nullopt, self);
    return search.found.value_or(assetFolderCandidates(self).front()) / "LevelString";
}

std::filesystem::path levelFilePath(const std::filesystem::path& folder, int32_t index) {
    return folder / ("Level_" + std::to_string(index) + ".txt");
}

LevelWrite writeLevelFile(const std::filesystem::path& folder, const BoardJson& record) {
    LevelWrite result;
    // Refused before the disk is touched, so path stays empty in this result.
    if (record.index < 0) {
        result.error = "level index " + std::to_string(record.index) + " is below 0";
        return result;
    }
    result.path = levelFilePath(folder, record.index);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        result.error = "cannot create folder " + folder.string() + ": " + ec.message();
        return result;
    }
    // Appending gives Level_7.txt.tmp beside Level_7.txt. Sharing the folder keeps the rename
    // within one file system, where it replaces the old file in a single step.
    std::filesystem::path temporary = result.path;
    temporary += ".tmp";
    result.error = writeSynced(temporary, record.toString() + "\n");
    if (!result.error.empty()) return result;
    std::filesystem::rename(temporary, result.path, ec);
    if (ec) {
        // The message is built before the clean-up, which reuses ec and would overwrite the
        // reason.
        result.error = "cannot replace " + result.path.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return result;
    }
    syncFolder(folder);
    result.ok = true;
    return result;
}

// A read failure of whatever kind keeps the initial status Missing; Malformed means that text was
// read but did not parse.
LevelRead readLevelFile(const std::filesystem::path& path) {
    LevelRead result;
    const FileText text = readOutsideFile(path, DirectoryResources::MAX_TEXT_BYTES);
    if (!text.text) {
        result.error = "cannot read " + path.string() + ": " + text.error;
        return result;
    }
    ParsedBoard parsed = parseBoardJson(*text.text);
    if (!parsed.record) {
        result.status = LevelRead::Status::Malformed;
        result.error = path.string() + ": " + parsed.error;
        return result;
    }
    result.status = LevelRead::Status::Ok;
    result.record = std::move(parsed.record);
    return result;
}

}  // namespace tess
