// The stage title's look, shared by the level map and the home screen's
// stage header: a banner with the stage name, the mascot and a progress bar.
#pragma once

#include <cstdint>
#include <string>

#include "engine/game_object.h"
#include "engine/skeleton_animation.h"
#include "ui/stage_title.h"

namespace tess {

inline constexpr Vec2 STAGE_TITLE_SIZE{900, 300};

// How long the mascot's "lock" and "unlock" play.
SkeletonData stageMascotData();

StageTitle& addStageTitle(GameObject& parent, std::string name, Vec3 position, int32_t layer,
                          int32_t order);

}  // namespace tess
