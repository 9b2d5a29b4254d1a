// The stages of the shipped levels 1 to 100, growing in size as the levels
// grow harder, each with a mascot of its own.
#pragma once

#include <memory>

#include "ui/stage_table.h"

namespace tess {

std::shared_ptr<const StageTable> gameStages();

}  // namespace tess
