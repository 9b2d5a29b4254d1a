/*
 * Generates the names and animation lengths of the tile themes from their index alone, and keeps
 * one immutable list of each kind for all callers.
 */
#include "game/view/tile_themes.h"

namespace tess {

SkeletonData tileThemeSkeleton(int theme) {
    SkeletonData data;
    data.name = "theme" + std::to_string(theme);
    data.durations = {{"idle", 1.0f}, {"select", 0.6f}, {"suggest", 0.8f}, {"special", 1.0f}};
    return data;
}

std::string tileThemeFocusSkin(int theme) {
    return "focus" + std::to_string(theme);
}

std::shared_ptr<const std::vector<SkeletonData>> allTileThemeSkeletons() {
    // The static is filled on the first call, and C++ guarantees that this happens once even with
    // several threads. Position i holds theme i, so callers can index the list by theme.
    static const auto all = [] {
        auto themes = std::make_shared<std::vector<SkeletonData>>();
        for (int i = 0; i < TILE_THEME_COUNT; ++i) themes->push_back(tileThemeSkeleton(i));
        return std::shared_ptr<const std::vector<SkeletonData>>(std::move(themes));
    }();
    return all;
}

std::shared_ptr<const std::vector<std::string>> allTileThemeFocusSkins() {
    static const auto all = [] {
        auto skins = std::make_shared<std::vector<std::string>>();
        for (int i = 0; i < TILE_THEME_COUNT; ++i) skins->push_back(tileThemeFocusSkin(i));
        return std::shared_ptr<const std::vector<std::string>>(std::move(skins));
    }();
    return all;
}

}  // namespace tess
