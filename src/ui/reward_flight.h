// The curved flight of a reward icon to its button, shared by the popups that
// hand out boosters: a chase target starts on the circle around the button,
// 45 degrees on from the icon, and slides onto the button while the icon
// chases it, so the icon swings out and curves in. An icon that has not
// arrived when its chase target goes (after 1 s) stops where it is and its
// end action never runs.
#pragma once

#include <functional>
#include <string_view>

#include "engine/game_object.h"

namespace tess {

struct RewardFlight {
    static constexpr std::string_view CHASE_TARGET = "ChaseTarget";
    // Degrees counter-clockwise from the icon, seen from the button.
    static constexpr float SWING_ANGLE = 45;
    static constexpr float SWING_TIME = 0.4f;
    static constexpr float CHASE_VELOCITY = 50;
    static constexpr int32_t CHASE_TYPE = 1;
    static constexpr float CHASE_TARGET_LIFETIME = 1;
};

// A copy of a reward icon under `parent`, at the icon's place and with its
// image and chase settings: the object that flies.
GameObject& copyRewardIcon(const GameObject& icon, GameObject& parent);

// Flies `flyer` to `target` (world positions) and runs endAction once, when it
// arrives. The flyer chases with its ChaseComponent, added when it has none.
void flyObjectTo(GameObject& flyer, const GameObject& target, std::function<void()> endAction);

}  // namespace tess
