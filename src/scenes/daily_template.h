// Template of the daily reward calendar for the popup manager's
// templateDaily: seven day tiles (days 1 to 4 above, 5 and 6 with the wide
// chest tile of day 7 below), each with its day, icon, amount and today's
// highlight; the plain and doubled claim buttons of days 1 to 6 and day 7's
// claim in their place. It has no close button: a claim closes it.
#pragma once

#include "engine/scene.h"

namespace tess {

Template makeDailyTemplate();

}  // namespace tess
