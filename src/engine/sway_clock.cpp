/*
 * Gives scene time less held spans: held from 10 to 14, it reads 10 throughout, then 11 at 15.
 */
#include "engine/sway_clock.h"

#include "engine/scene.h"

namespace tess {

void SwayClock::hold(bool held) {
    if (held == this->held()) return;
    if (held) {
        heldAt_ = scene().time();
    } else {
        heldFor_ += scene().time() - heldAt_;
        heldAt_ = -1;
    }
}

double SwayClock::time() const {
    return (held() ? heldAt_ : scene().time()) - heldFor_;
}

}  // namespace tess
