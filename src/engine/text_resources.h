// Packaged text resources, named by a path without extension such as
// "LevelString/Level_7"; a directory source maps it to ROOT/LevelString/Level_7.txt.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tess {

class TextResources {
  public:
    virtual ~TextResources() = default;
    // The text, or none when there is no such resource or it cannot be read.
    virtual std::optional<std::string> loadText(std::string_view path) const = 0;
};

class DirectoryResources final : public TextResources {
  public:
    explicit DirectoryResources(std::filesystem::path root) : root_(std::move(root)) {}
    std::optional<std::string> loadText(std::string_view path) const override;
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
};

}  // namespace tess
