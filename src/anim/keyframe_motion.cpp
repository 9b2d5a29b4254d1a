/*
 * Adds scaled frame time to a running clock and moves the named child to the point interpolated
 * between the keys on either side of that clock. The clock runs on even when the child is not
 * found.
 */
#include "anim/keyframe_motion.h"

#include <algorithm>

#include "engine/game_object.h"

namespace tess {

Vec3 KeyframeMotion::positionAt(float time) const {
    if (keys.empty()) return {};
    const auto after =
        std::find_if(keys.begin(), keys.end(), [time](const Key& key) { return key.time > time; });
    // This test comes first because the key before `after` is read below, and the first key has
    // none.
    if (after == keys.begin()) return keys.front().localPosition;
    if (after == keys.end()) return keys.back().localPosition;
    const Key& before = *(after - 1);
    const float span = after->time - before.time;
    // With keys at 1 s and 3 s, a time of 1.5 s gives f = 0.25.
    const float f = span > 0 ? (time - before.time) / span : 1.0f;
    return before.localPosition + (after->localPosition - before.localPosition) * f;
}

void KeyframeMotion::update(float dt) {
    time_ += dt * speed;
    if (GameObject* child = gameObject().findChild(childPath)) {
        child->setLocalPosition(positionAt(time_));
    }
}

}  // namespace tess
