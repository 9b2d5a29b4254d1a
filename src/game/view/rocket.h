// A rocket tile's rocket: sits on its tile with an idle flame; when its pair is
// matched it takes off, curves toward a target tile by chasing a point that
// glides onto the target, and explodes there.
#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace tess {

class Rocket : public MBehaviour {
  public:
    static constexpr float TAKE_OFF_DELAY = 0.5f;
    static constexpr float CHASE_SPEED = 8.0f;
    static constexpr float SCREEN_HALF_WIDTH = 5.0f;

    ObjectRef tail;
    ObjectRef fire;
    ObjectRef boom;
    std::function<void()> endAction;

    void start() override { idle(); }
    void idle();
    void startFly(GameObject* target, std::function<void()> action);
    void doBoom();

  private:
    void takeOff(const ObjectRef& target, int32_t flyType);
    void land(const ObjectRef& chaseTarget);

    bool landed_ = false;
};

}  // namespace tess
