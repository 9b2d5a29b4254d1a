/*
 * Rides only the positive half of a sine in each PERIOD, so the scale peaks at 1.12 and never
 * drops below 1.
 */
#include "ui/count_pulse.h"

#include <cmath>
#include <numbers>

#include "engine/game_object.h"

namespace tess {

void CountPulse::update(float dt) {
    time_ = std::fmod(time_ + dt, PERIOD);
    const float swell = AMPLITUDE * std::sin(std::numbers::pi_v<float> * time_ / PERIOD);
    gameObject().setLocalScale({1 + swell, 1 + swell, 1});
}

}  // namespace tess
