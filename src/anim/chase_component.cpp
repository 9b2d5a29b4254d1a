#include "anim/chase_component.h"

#include <algorithm>
#include <cmath>

#include "anim/world_rotation.h"
#include "engine/game_object.h"

namespace tess {
namespace {

constexpr float PI = 3.14159265358979323846f;
// Stands in for a difference of exactly 0, so the angle stays defined.
constexpr float TINY_DIFFERENCE = 0.00001f;
// Each profile step closes 2 % of the gap to the maximum speed.
constexpr float PROFILE_KEEP = 0.98f;
constexpr float PROFILE_GAIN = 0.02f;

}  // namespace

float ChaseComponent::getAngle(Vec3 from, Vec3 to) {
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    if (dx == 0) dx = TINY_DIFFERENCE;
    if (dy == 0) dy = TINY_DIFFERENCE;
    float a = std::atan(dy / dx) * 180 / PI;
    if ((a > 0 && dy < 0) || (a <= 0 && dy > 0)) a += 180;
    return a;
}

void ChaseComponent::startChase(GameObject* target, float velocity, int32_t /*chaseType*/,
                                std::function<void()> endAction) {
    target_ = target;
    wake();
    endAction_ = SharedAction(std::move(endAction));
    maxVelocity_ = velocity;
    velocity_ = 0;
    increaseVelocityCurrentT_ = 0;
    float s = 0;
    v_.reserve(v_.size() + PROFILE_LENGTH);
    for (int i = 0; i < PROFILE_LENGTH; ++i) {
        s = s * PROFILE_KEEP + maxVelocity_ * PROFILE_GAIN;
        v_.push_back(s);
    }
}

float ChaseComponent::profileVelocity() const {
    const float steps = increaseVelocityCurrentT_ / delta;
    // Written so that a step time of 0 or less (a quotient that is infinite,
    // undefined or negative) holds the maximum instead of reading outside.
    if (!(steps >= 0 && steps < static_cast<float>(v_.size()))) return maxVelocity_;
    return v_[static_cast<size_t>(steps)];
}

void ChaseComponent::update(float dt) {
    GameObject* target = target_.get();
    if (!target) {
        sleep();
        return;
    }
    increaseVelocityCurrentT_ = std::min(increaseVelocityCurrentT_ + dt, increaseVelocityDuration);
    velocity_ = profileVelocity();

    GameObject& self = gameObject();
    const Vec3 here = self.worldPosition();
    const Vec3 there = target->worldPosition();
    const float angle = getAngle(here, there);
    setWorldEulerAngles(self, {0, 0, angle});

    const float step = velocity_ * dt;
    if (std::hypot(there.x - here.x, there.y - here.y) <= step) {
        self.setWorldPosition(there);
        endAction_();
        return;
    }
    const float radians = angle * PI / 180;
    self.setWorldPosition(here + Vec3{std::cos(radians), std::sin(radians), 0} * step);
}

}  // namespace tess
