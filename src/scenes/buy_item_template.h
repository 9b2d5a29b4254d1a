// Template of the booster purchase popup for the popup manager's
// templateBuyItem: the booster's icon on its own slot with its name, a buy
// button carrying the price in gold, a video button that gives one free, and
// a close button. The gold bar above the popups shows the balance.
#pragma once

#include "engine/scene.h"

namespace tess {

Template makeBuyItemTemplate();

}  // namespace tess
