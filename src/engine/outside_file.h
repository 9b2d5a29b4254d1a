// Files the game did not write itself, or wrote into a folder someone else
// could have planted things in. Reads are bounded before they start and never
// block on a FIFO or a device; files in the data folder are opened without
// following symbolic links, so nothing there can make the game write or read
// outside it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tess {

// Whether the last part of a path may be a symbolic link: files shipped with
// the game are links in a build tree; files in the data folder never are.
enum class FileLinks { Follow, Refuse };

struct FileText {
    std::optional<std::string> text;
    std::string error;     // why there is no text: "is not a regular file", ...
    bool missing = false;  // there is no such file
};

// The whole of a regular file of at most maxBytes.
FileText readOutsideFile(const std::filesystem::path& file, uintmax_t maxBytes,
                         FileLinks links = FileLinks::Follow);

// A file of the data folder opened for writing, never through a link.
class DataFileWriter {
  public:
    enum class Mode { Append, Replace };

    DataFileWriter() = default;
    // Closed, with the reason in error(), when the file is a link or cannot be opened.
    DataFileWriter(const std::filesystem::path& file, Mode mode);
    DataFileWriter(DataFileWriter&& other) noexcept;
    DataFileWriter& operator=(DataFileWriter&& other) noexcept;
    DataFileWriter(const DataFileWriter&) = delete;
    DataFileWriter& operator=(const DataFileWriter&) = delete;
    ~DataFileWriter();

    bool isOpen() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }
    // All of text or false (a full disk).
    bool write(std::string_view text);
    bool sync();
    void close();

  private:
    int fd_ = -1;
    std::string error_;
};

// Writes a file's whole new text to a fresh file beside it and renames that
// over it, so a crash leaves the old text or the new one. The empty string on
// success, the reason otherwise.
std::string replaceDataFile(const std::filesystem::path& file, std::string_view text);

// Why a data folder cannot hold the player's files, or the empty string: it is
// a symbolic link, not a folder, or cannot be written. Creates it when missing.
std::string dataFolderProblem(const std::filesystem::path& folder);

}  // namespace tess
