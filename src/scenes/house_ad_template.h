// The house ads' scene objects: a full-screen card over everything, including
// the loading screen (an app-open ad may come at launch), and a strip at the
// bottom of the canvas for the banner. Both start hidden.
#pragma once

#include <memory>
#include <string>

#include "ads/native_admob.h"
#include "engine/scene.h"
#include "ui/house_ad_screen.h"

namespace tess {

HouseAdScreen& buildHouseAdScreen(Scene& scene);

// The native ad's card on the home screen, under its bottom buttons.
NativeAdmob& buildNativeAdCard(GameObject& home, std::shared_ptr<AdmobSdk> sdk, std::string id);

}  // namespace tess
