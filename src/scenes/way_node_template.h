// The template of one path segment.
#pragma once

#include "engine/scene.h"

namespace tess {

Template makeWayNodeTemplate();

}  // namespace tess
