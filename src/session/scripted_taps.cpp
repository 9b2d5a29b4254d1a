/*
 * Looks the next path up afresh on each update, queues a tap at its world position once it has
 * stayed visible long enough, then moves on.
 */
#include "session/scripted_taps.h"

#include "engine/log.h"
#include "engine/scene.h"

namespace tess::app {

void ScriptedTaps::update(float dt) {
    if (next_ >= paths.size()) {
        setEnabled(false);
        return;
    }
    GameObject* target = scene().find(paths[next_]);
    const GameObject* last = lastTapped_.get();
    const bool stillTheLastOne = target == last && last && last->activeInHierarchy();
    if (!target || !target->activeInHierarchy() || stillTheLastOne) {
        // The count starts over here, so the wait must be one unbroken stretch.
        shownFor_ = 0;
        return;
    }
    shownFor_ += dt;
    if (shownFor_ < SETTLE_SECONDS) return;
    const Vec3 at = target->worldPosition();
    scene().queueTap({at.x, at.y});
    logLine("scripted tap: " + paths[next_]);
    lastTapped_ = target;
    shownFor_ = 0;
    ++next_;
}

ScriptedTaps::~ScriptedTaps() {
    if (next_ >= paths.size()) return;
    // The path named is not counted again: with three paths and next_ at 1, one tap follows it.
    logWarning("--tap " + paths[next_] + ": never shown, so it and the " +
               std::to_string(paths.size() - next_ - 1) + " taps after it were not made");
}

}  // namespace tess::app
