// Template of the opened chest for the popup manager's templateOpenChest: the
// chest, its four boosters in a row with their counts, a claim button and a
// button that doubles the contents for a video.
#pragma once

#include "engine/scene.h"

namespace tess {

Template makeChestRewardTemplate();

}  // namespace tess
