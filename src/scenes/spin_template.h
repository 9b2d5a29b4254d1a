// Template of the lucky spin for the popup manager's templateSpin: the wheel
// with its eight labelled sectors, the pointer over sector 0's place, the rim
// lights, the prize display, the free and video spin buttons in one place
// (one shows at a time) and a close button.
#pragma once

#include "engine/scene.h"

namespace tess {

Template makeSpinTemplate();

}  // namespace tess
