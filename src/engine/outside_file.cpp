/*
 * Reads whole files and writes data files through raw POSIX descriptors. Both ways open without
 * waiting, fstat the open descriptor rather than the path, so the file checked is the file used,
 * and then move bytes in a loop that copes with short transfers and signals. replaceDataFile
 * builds on DataFileWriter and a rename. Failures of the system calls come back as text.
 */
#include "engine/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace tess {
namespace {

// With O_NOFOLLOW, open reports a link in the last place as ELOOP, whose system text speaks of too
// many levels and would mislead.
std::string errnoText(int code) {
    return code == ELOOP ? "is a symbolic link" : std::strerror(code);
}

// Closes on every path out of readOutsideFile.
struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};

// The same folder, without the trailing separator that would make lstat follow a link.
std::filesystem::path withoutTrailingSeparator(const std::filesystem::path& folder) {
    // "data/saves/" has no filename, so its parent "data/saves" is returned; "data/saves" and an
    // empty path come back unchanged.
    return folder.has_filename() || !folder.has_parent_path() ? folder : folder.parent_path();
}

}  // namespace

FileText readOutsideFile(const std::filesystem::path& file, uintmax_t maxBytes, FileLinks links) {
    // Non-blocking: opening a FIFO for reading would wait for a writer.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    // Covers the last part of the path only; links among the folders above it are still followed.
    if (links == FileLinks::Refuse) flags |= O_NOFOLLOW;
    const FdCloser in{::open(file.c_str(), flags)};
    if (in.fd < 0) return {std::nullopt, errnoText(errno), errno == ENOENT};
    struct stat info {};
    if (::fstat(in.fd, &info) != 0) return {std::nullopt, std::strerror(errno)};
    if (!S_ISREG(info.st_mode)) return {std::nullopt, "is not a regular file"};
    const auto tooBig = [maxBytes] {
        return FileText{std::nullopt,
                        "is larger than its limit of " + std::to_string(maxBytes) + " bytes"};
    };
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) return tooBig();
    // The size may change while it is read: one byte past the limit tells.
    std::string text(static_cast<size_t>(info.st_size) + 1, '\0');
    size_t used = 0;
    for (;;) {
        // The buffer must have room at each read, because a read into no space returns 0 and would
        // pass for the end of the file. A 10-byte file starts with 11 bytes: one read takes 10,
        // the next returns 0. If it has grown and fills all 11 under a limit of 100, the buffer
        // becomes min(101, 23) = 23 bytes.
        if (used == text.size()) {
            if (used > maxBytes) return tooBig();
            text.resize(std::min<uintmax_t>(maxBytes + 1, used * 2 + 1));
        }
        const ssize_t got = ::read(in.fd, text.data() + used, text.size() - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {std::nullopt, std::strerror(errno)};
        if (got == 0) break;
        used += static_cast<size_t>(got);
    }
    if (used > maxBytes) return tooBig();
    // Drops the unused zero bytes; an empty file yields an empty text, which differs from no text.
    text.resize(used);
    return {std::move(text), {}};
}

DataFileWriter::DataFileWriter(const std::filesystem::path& file, Mode mode) {
    // Non-blocking: a FIFO without a reader fails at once instead of waiting.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK |
                      (mode == Mode::Append ? O_APPEND : O_TRUNC);
    fd_ = ::open(file.c_str(), flags, 0644);
    if (fd_ < 0) {
        error_ = errnoText(errno);
        return;
    }
    // A FIFO or a device planted under the name would block or swallow the writes.
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        error_ = "is not a regular file";
        close();
    }
}

// The source is left with -1, so only one of the two closes the descriptor.
DataFileWriter::DataFileWriter(DataFileWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::move(other.error_)) {}

DataFileWriter& DataFileWriter::operator=(DataFileWriter&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        error_ = std::move(other.error_);
    }
    return *this;
}

DataFileWriter::~DataFileWriter() {
    close();
}

bool DataFileWriter::write(std::string_view text) {
    if (fd_ < 0) return false;
    // A write may take only part: of 10 bytes with 4 taken, the other 6 go in the next turn. On
    // failure the part already written stays in the file.
    while (!text.empty()) {
        const ssize_t put = ::write(fd_, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            error_ = std::strerror(errno);
            return false;
        }
        text.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

bool DataFileWriter::sync() {
    return fd_ >= 0 && ::fsync(fd_) == 0;
}

void DataFileWriter::close() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

std::string replaceDataFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    // Whatever holds the scratch name, a link planted there included, is ours to drop.
    ::unlink(temporary.c_str());
    std::string problem;
    {
        DataFileWriter out(temporary, DataFileWriter::Mode::Replace);
        if (!out.isOpen()) return temporary.string() + " " + out.error();
        // The text is synced before the rename puts it under the real name; otherwise a crash
        // could leave that name on an incomplete file.
        if (!out.write(text) || !out.sync()) problem = "cannot write " + temporary.string();
    }
    std::error_code error;
    if (problem.empty()) {
        std::filesystem::rename(temporary, file, error);
        if (!error) return {};
        problem = "cannot replace " + file.string() + ": " + error.message();
    }
    std::filesystem::remove(temporary, error);
    return problem;
}

std::string dataFolderProblem(const std::filesystem::path& folder) {
    const std::filesystem::path place = withoutTrailingSeparator(folder);
    struct stat info {};
    // lstat looks at a link itself, where stat would report the folder behind it.
    if (::lstat(place.c_str(), &info) != 0) {
        std::error_code error;
        std::filesystem::create_directories(place, error);
        if (error) return place.string() + " cannot be made (" + error.message() + ")";
    }
    // Asked again because the folder may have just been made; this fills info for the checks
    // below.
    if (::lstat(place.c_str(), &info) != 0) return place.string() + ": " + std::strerror(errno);
    if (S_ISLNK(info.st_mode)) return place.string() + " is a symbolic link";
    if (!S_ISDIR(info.st_mode)) return place.string() + " is not a folder";
    if (::access(place.c_str(), W_OK | X_OK) != 0) return place.string() + " cannot be written";
    return {};
}

}  // namespace tess
