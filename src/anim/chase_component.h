// Homes its object in on a target object, turning its +x axis to face it, with
// a speed that ramps up over the first 0.7 s. A chase never ends by itself:
// once on the target, every frame puts the object there and runs the end
// action again, so callers make their action run once or destroy the object.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "anim/shared_action.h"
#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/vec.h"

namespace tess {

class ChaseComponent : public MBehaviour {
  public:
    // Profile entries appended by each startChase.
    static constexpr int PROFILE_LENGTH = 300;

    // Length of the speed ramp, seconds.
    float increaseVelocityDuration = 0.7f;
    // Time of one profile step, seconds.
    float delta = 0.008333334f;

    // Direction from `from` to `to` in degrees counter-clockwise from +x, in
    // (-90, 270); z is ignored. Equal points give 45.
    static float getAngle(Vec3 from, Vec3 to);

    // chaseType is accepted for the callers' sake; every chase homes the same way.
    void startChase(GameObject* target, float velocity, int32_t chaseType,
                    std::function<void()> endAction);

    GameObject* target() const { return target_.get(); }
    float velocity() const { return velocity_; }
    float maxVelocity() const { return maxVelocity_; }

    void update(float dt) override;

  private:
    float profileVelocity() const;

    ObjectRef target_;
    float velocity_ = 0;
    float maxVelocity_ = 0;
    float increaseVelocityCurrentT_ = 0;
    // v_[i]: the speed after i profile steps. Never cleared: a second chase
    // appends entries that are never read, so the first chase's speeds hold.
    std::vector<float> v_;
    SharedAction endAction_;
};

}  // namespace tess
