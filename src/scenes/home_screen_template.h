// The home screen: the game's title, the stage header, the play button whose
// label reads the unlocked level, and the buttons of the level map, the offers, the settings
// and rating, each bound to the UIManager call of the same name. Its root
// carries the HomeManager, which shows or hides the offer buttons and the
// spin button's "Notify" badge each time the screen is shown.
#pragma once

#include "economy/home_manager.h"
#include "engine/game_object.h"
#include "ui/ui_manager.h"

namespace tess {

struct HomeScreen {
    GameObject* root = nullptr;
    // Its stage header is set; the stage catalogue is the level map's to set.
    HomeManager* homeManager = nullptr;
};

// Builds "Home" under parent and sets ui.home and ui.playNowText.
HomeScreen buildHomeScreen(GameObject& parent, UIManager& ui);

// The daily reward the manager finds due opens in the scene's popup manager.
void wireDailyReward(HomeManager& manager);

}  // namespace tess
