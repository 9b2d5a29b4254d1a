/*
 * Closes a popup by destroying its object, and onDestroy() then takes it off the manager's list.
 */
#include "ui/popup.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "ui/popup_manager.h"

namespace tess {

void Popup::hide() {
    gameObject().destroy();
}

void Popup::onDestroy() {
    if (PopupManager* manager = scene().instance<PopupManager>()) manager->onPopupRemove(this);
}

}  // namespace tess
