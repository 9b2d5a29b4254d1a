// Templates of the home screen's two plain offers: the unlimited-time offer
// (templateUnlimitedTime: its picture, what it gives, the charges owned, a
// video button) and the no-ads offer (templateNoads: its picture and why
// nothing can be bought here). Both close with the panel's close button.
#pragma once

#include "engine/scene.h"

namespace tess {

Template makeUnlimitedTimeTemplate();
Template makeNoadsTemplate();

}  // namespace tess
