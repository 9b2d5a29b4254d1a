// The tile template: the object tree of one board tile.
#pragma once

#include "engine/scene.h"

namespace tess {

// Seconds into the theme-swap animation at which the look changes.
inline constexpr float SWAP_ICON_TIME = 0.25f;
inline constexpr float SWAP_ANIMATION_LENGTH = 0.5f;

Template makeTileTemplate();

}  // namespace tess
