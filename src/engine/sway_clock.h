// The clock by which the skeletons below its object sway while shown
// (SkeletonAnimation::movesWithClock). Held, it stands still, and so does
// everything it drives: what waits under a popup does not keep the screen
// changing. Released, it goes on from where it stood.
#pragma once

#include "engine/component.h"

namespace tess {

class SwayClock : public Component {
  public:
    void hold(bool held);
    bool held() const { return heldAt_ >= 0; }
    // Seconds of scene time, less the time spent held.
    double time() const;

  private:
    double heldAt_ = -1;
    double heldFor_ = 0;
};

}  // namespace tess
