/*
 * Finds the asset folder by probing an ordered list for a marker file and stopping at the first
 * hit. A given folder replaces the candidates derived from the executable's path, and the whole
 * list stays in `looked`, from which error() builds its message.
 */
#include "engine/asset_folder.h"

#include <system_error>

namespace tess {

std::string AssetFolderSearch::error() const {
    if (found) return {};
    std::string line = std::string("no game assets (") + ASSET_MARKER + ") in ";
    for (size_t i = 0; i < looked.size(); ++i) {
        // Three folders read "a, b or c".
        if (i > 0) line += i + 1 == looked.size() ? " or " : ", ";
        line += looked[i].string();
    }
    return line + "; give their folder with --assets-dir DIR";
}

std::filesystem::path runningExecutable() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

std::vector<std::filesystem::path> assetFolderCandidates(const std::filesystem::path& executable) {
    // For /opt/x/bin/prog the list is /opt/x/share/tessaloo, /opt/x/bin/assets, /opt/x/assets and
    // /opt/assets.
    const std::filesystem::path bin = executable.parent_path();
    // Installed: PREFIX/bin/tessaloo beside PREFIX/share/tessaloo. Built: the
    // programs sit one or two folders under the build tree's assets/.
    return {(bin.parent_path() / "share" / "tessaloo").lexically_normal(),
            (bin / "assets").lexically_normal(), (bin.parent_path() / "assets").lexically_normal(),
            (bin.parent_path().parent_path() / "assets").lexically_normal()};
}

AssetFolderSearch findAssetFolder(const std::optional<std::filesystem::path>& given,
                                  const std::filesystem::path& executable) {
    AssetFolderSearch search;
    search.looked =
        given ? std::vector<std::filesystem::path>{*given} : assetFolderCandidates(executable);
    for (const std::filesystem::path& folder : search.looked) {
        std::error_code error;
        // With an error_code, a folder that is absent or cannot be read counts as a miss instead
        // of throwing, and the search goes on.
        if (std::filesystem::is_regular_file(folder / ASSET_MARKER, error)) {
            search.found = folder;
            break;
        }
    }
    return search;
}

}  // namespace tess
