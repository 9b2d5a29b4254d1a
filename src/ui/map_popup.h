// What the rest of the game calls on the level map popup. The popup built from
// the popup manager's templateMap derives from this; while one is open it is
// the scene's MapPopup instance, so a level started elsewhere can close it;
// opening a map closes the one open before.
#pragma once

#include "ui/popup.h"

namespace tess {

class MapPopup : public Popup {
  public:
    virtual void show() = 0;
    // Closes the map as its own close button does.
    virtual void doClose() = 0;

    void awake() override;
};

}  // namespace tess
