#include "ui/map_popup.h"

#include "engine/scene.h"

namespace tess {

void MapPopup::awake() {
    scene().setInstance<MapPopup>(this);
}

}  // namespace tess
