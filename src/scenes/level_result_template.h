// Template of the level result popup, for the popup manager's
// templateComplete: the summary, victory and failed panels over one frame,
// with the gold row the summary and the victory panel share.
#pragma once

#include "engine/scene.h"

namespace tess {

Template makeLevelResultTemplate();

}  // namespace tess
