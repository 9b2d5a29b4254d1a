// Templates of the stand-in popups: each names itself in its title, repeats
// its data on the line below and closes.
#pragma once

#include "ui/popup_manager.h"

namespace tess {

// Fills every popup manager template slot whose own popup is still to come.
void installStandInTemplates(PopupManager& popups);

}  // namespace tess
