// The screen flow's objects: the background, and the "UI" object with the
// UIManager, its "Loading" screen with the LoadingManager and its "All" object
// holding the home screen and the play screen. Leaves the scene as a launch
// finds it: loading shown, every other screen and the board hidden.
#pragma once

#include "economy/home_manager.h"
#include "engine/scene.h"
#include "ui/loading_manager.h"
#include "ui/play_ui.h"
#include "ui/ui_manager.h"

namespace tess {

struct ScreenFlow {
    UIManager* uiManager = nullptr;
    LoadingManager* loadingManager = nullptr;
    HomeManager* homeManager = nullptr;  // on the home screen's root
};

// Moves the play screen under "All" and sets every UIManager reference but
// the gold counter's, and the loading bar of the LoadingManager; its instance
// references are left to the caller.
ScreenFlow buildScreenFlow(Scene& scene, PlayUI& playUi, GameObject& boardObject);

// One flying coin, in world units, with its ChaseComponent.
Template makeFlyingGoldTemplate();

}  // namespace tess
