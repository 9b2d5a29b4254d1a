// One game per data folder: two games on one saved state would each write
// their stale values over the other's. The lock is an flock on a file in the
// folder, held as long as this object lives and dropped by the system when the
// process ends, however it ends.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tess::app {

class DataFolderLock {
  public:
    static constexpr const char* FILE_NAME = "game.lock";

    enum class Result { Held, TakenByAnother, Unavailable };

    // Takes the folder's lock, creating the folder and the lock file when
    // missing. Unavailable (with the reason) where no lock file can be made,
    // such as a read-only folder: no game there can save, so none is harmed.
    static Result acquire(const std::filesystem::path& folder, std::optional<DataFolderLock>& lock,
                          std::string& reason);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace tess::app
