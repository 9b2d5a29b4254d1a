/*
 * Takes an exclusive flock without waiting and ties it to one open descriptor. The object that
 * owns the descriptor closes it, which drops the lock; moving hands it on and leaves -1, meaning
 * nothing to close.
 */
#include "data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace tess::app {

DataFolderLock::Result DataFolderLock::acquire(const std::filesystem::path& folder,
                                               std::optional<DataFolderLock>& lock,
                                               std::string& reason) {
    std::error_code error;
    // A failure here is not looked at, since the open below then fails and gives the reason.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / FILE_NAME;
    // O_CLOEXEC keeps the descriptor out of programs this process starts; an inherited copy would
    // hold the lock after the game ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        reason = "cannot open " + file.string() + ": " +
                 (errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int cause = errno;
        ::close(fd);
        if (cause == EWOULDBLOCK) return Result::TakenByAnother;
        reason = "cannot lock " + file.string() + ": " + std::strerror(cause);
        return Result::Unavailable;
    }
    lock.emplace(DataFolderLock(fd));
    return Result::Held;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tess::app
