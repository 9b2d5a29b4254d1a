// The home screen: the game's title, the play button whose label reads the
// unlocked level, and the buttons of the level map, the offers, the settings
// and rating, each bound to the UIManager call of the same name.
#pragma once

#include "engine/game_object.h"
#include "ui/ui_manager.h"

namespace tess {

// Builds "Home" under parent and sets ui.home and ui.playNowText.
GameObject& buildHomeScreen(GameObject& parent, UIManager& ui);

}  // namespace tess
