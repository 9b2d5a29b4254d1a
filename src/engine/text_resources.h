// Packaged text resources, named by a path without extension such as
// "LevelString/Level_7"; a directory source maps it to ROOT/LevelString/Level_7.txt.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/outside_file.h"

namespace tess {

class TextResources {
  public:
    virtual ~TextResources() = default;
    // The text, or none with the reason it cannot be read.
    virtual FileText loadText(std::string_view path) const = 0;
};

class DirectoryResources final : public TextResources {
  public:
    // A level record is a few hundred bytes; nothing the game reads comes near this.
    static constexpr uintmax_t MAX_TEXT_BYTES = 1u << 20;

    explicit DirectoryResources(std::filesystem::path root) : root_(std::move(root)) {}
    FileText loadText(std::string_view path) const override;
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
};

}  // namespace tess
