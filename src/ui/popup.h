// The common base of every dialog. A popup is made from a template under the
// popup manager's "Popups" object and lives until hide(); while it lives it
// pauses the level (PopupManager::hasPopupHovering).
#pragma once

#include "engine/component.h"

namespace tess {

class Popup : public MBehaviour {
  public:
    // Destroys the popup's object; the rest of the calling handler still runs.
    void hide();
    // Leaves the manager's list of open popups, however the object went.
    void onDestroy() override;
};

}  // namespace tess
