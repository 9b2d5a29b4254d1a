/*
 * Returns enabled or woken components to the scene's passes and hands it their delayed actions.
 */
#include "engine/component.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace tess {

Scene& Component::scene() const {
    return owner_->scene();
}

void Component::setEnabled(bool enabled) {
    // Enabling twice enlists once; disabling only clears the flag.
    const bool enabling = enabled && !enabled_;
    enabled_ = enabled;
    if (enabling && owner_) scene().enlist(*this);
}

void Component::wake() {
    if (!asleep_) return;
    asleep_ = false;
    if (owner_) scene().enlist(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::doSmthAfter(float seconds, std::function<void()> action) {
    // An action refused here is not kept: activating the object later does not run it.
    if (!owner_ || !owner_->activeInHierarchy()) {
        logLine("Delayed action not started: " + (owner_ ? owner_->name() : std::string("?")) +
                " is inactive");
        return;
    }
    scene().scheduleAfter(*this, seconds, std::move(action));
}

}  // namespace tess
