// Templates of the level target popup and of the pause and settings popups,
// for the popup manager's templateTarget, templatePause and templateSetting.
#pragma once

#include "engine/scene.h"

namespace tess {

// The level title with Play and close buttons.
Template makeLevelTargetTemplate();
// Continue, restart, home and tutorial with the three setting toggles; with
// debugButtons also next level, previous level and the background switch.
Template makePauseTemplate(bool debugButtons);
// The three setting toggles with tutorial, restore-purchase and contact
// buttons, and a close button.
Template makeSettingTemplate();

}  // namespace tess
