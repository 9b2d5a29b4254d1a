// The tile themes: each is an animal skeleton (twenty animal skins) and the
// skin of the tile's effect layer. A back end maps the names to art.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton_animation.h"

namespace tess {

// One look for every theme the board draws (0 .. Board::THEME_COUNT - 1): a
// tile given an index outside its set draws a look of its own, which would
// show equal animals differently on one board.
inline constexpr int TILE_THEME_COUNT = 102;

// The skeleton data of theme i: the animations a tile plays and how long they last.
SkeletonData tileThemeSkeleton(int theme);
// The "Focus" layer skin of theme i.
std::string tileThemeFocusSkin(int theme);

// Every theme's look, built once and shared by all tiles.
std::shared_ptr<const std::vector<SkeletonData>> allTileThemeSkeletons();
std::shared_ptr<const std::vector<std::string>> allTileThemeFocusSkins();

}  // namespace tess
