// Where the shipped assets (levels, sounds, music) are found: a folder given
// by the player, else one beside the running program — the installed
// share/tessaloo/ next to its bin/, or the assets/ copy of a build tree. No
// folder of the machine that built the program is remembered in it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tess {

// What marks a folder as holding the assets.
inline constexpr const char* ASSET_MARKER = "LevelString/Level_0.txt";

struct AssetFolderSearch {
    std::optional<std::filesystem::path> found;
    std::vector<std::filesystem::path> looked;  // in the order tried
    // One line naming every place looked in; empty when found.
    std::string error() const;
};

// The program's own file, from the kernel; empty when it cannot be read.
std::filesystem::path runningExecutable();

// The places an executable at `executable` looks in, most likely first.
std::vector<std::filesystem::path> assetFolderCandidates(const std::filesystem::path& executable);

// `given` when set (and only it), else the first candidate holding the assets.
AssetFolderSearch findAssetFolder(const std::optional<std::filesystem::path>& given,
                                  const std::filesystem::path& executable);

}  // namespace tess
