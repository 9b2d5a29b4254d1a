// Templates of the free-gold popup class: the free-gold offer
// (templateFreeGold) and the double-gold confirmation (templateX2Gold). Both
// have the amount, a video button and a close button on the panel.
#pragma once

#include "engine/scene.h"

namespace tess {

Template makeFreeGoldTemplate();
Template makeX2GoldTemplate();

}  // namespace tess
