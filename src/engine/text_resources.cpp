/*
 * Reads a text resource by adding .txt to its name and loading that file from under the root
 * directory. Empty or absolute paths and those with a parent-directory part are refused before a
 * file is opened.
 */
#include "engine/text_resources.h"

#include <fstream>
#include <sstream>

namespace tess {
namespace {

// Resource names are relative and stay inside the root.
bool isSafeResourcePath(const std::filesystem::path& path) {
    if (path.empty() || path.is_absolute()) return false;
    for (const auto& part : path) {
        // Compares whole path parts, so a name that merely contains two dots, such as "a..b",
        // still passes.
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> DirectoryResources::loadText(std::string_view path) const {
    const std::filesystem::path relative{std::string(path) + ".txt"};
    if (!isSafeResourcePath(relative)) return std::nullopt;
    std::ifstream in(root_ / relative, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty string, not none.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

}  // namespace tess
