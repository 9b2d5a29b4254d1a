// The level map popup: a full-screen scroll view over a tall content in which
// the level buttons climb a winding path from level 1 at the bottom, each
// stage's title below its first level, the anchor marker among them; a header
// with the unlocked level and the close button stays on top.
#pragma once

#include <memory>

#include "engine/scene.h"
#include "ui/stage_table.h"

namespace tess {

// One level button for every level of the stages.
Template makeMapTemplate(std::shared_ptr<const StageTable> stages);

}  // namespace tess
