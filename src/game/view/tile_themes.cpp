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

std::vector<SkeletonData> allTileThemeSkeletons() {
    std::vector<SkeletonData> all;
    for (int i = 0; i < TILE_THEME_COUNT; ++i) all.push_back(tileThemeSkeleton(i));
    return all;
}

std::vector<std::string> allTileThemeFocusSkins() {
    std::vector<std::string> all;
    for (int i = 0; i < TILE_THEME_COUNT; ++i) all.push_back(tileThemeFocusSkin(i));
    return all;
}

}  // namespace tess
