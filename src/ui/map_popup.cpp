#include "ui/map_popup.h"

#include "engine/scene.h"

namespace tess {

void MapPopup::awake() {
    // One map at a time: the new one replaces any that is still open.
    if (MapPopup* open = scene().instance<MapPopup>(); open && open != this) open->doClose();
    scene().setInstance<MapPopup>(this);
}

}  // namespace tess
