/*
 * Loads a named text from below the root directory, rejecting absolute names and names containing
 * a ".." part before any file is read.
 */
#include "engine/text_resources.h"

namespace tess {
namespace {

// Resource names are relative and stay inside the root.
bool isSafeResourcePath(const std::filesystem::path& path) {
    if (path.empty() || path.is_absolute()) return false;
    for (const auto& part : path) {
        // Compares whole path parts: "a..b" passes, "a/../b" does not.
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

FileText DirectoryResources::loadText(std::string_view path) const {
    const std::filesystem::path relative{std::string(path) + ".txt"};
    if (!isSafeResourcePath(relative)) return {std::nullopt, "is not a resource name"};
    FileText read = readOutsideFile(root_ / relative, MAX_TEXT_BYTES);
    if (read.missing) read.error = "no such resource";
    return read;
}

}  // namespace tess
