// What the screen flow needs from the home screen's controller: a refresh of
// its badges, offers and stage header each time the home screen is shown. The
// controller on the home screen's root object derives from this; without one
// the home screen shows as it was built.
#pragma once

#include "engine/component.h"

namespace tess {

class HomeScreenController : public MBehaviour {
  public:
    virtual void updateAll() = 0;
};

}  // namespace tess
