#include "scripted_focus.h"

#include "engine/log.h"
#include "engine/scene.h"

namespace tess::app {

void ScriptedFocus::update(float /*dt*/) {
    const double now = scene().time();
    if (backgroundAt && !left_ && now >= *backgroundAt) {
        left_ = true;
        logLine("scripted: to the background");
        scene().queueFocus(false);
        scene().queuePause(true);
    }
    // Coming back needs having left, whichever time was given first.
    if (foregroundAt && left_ && !returned_ && now >= *foregroundAt) {
        returned_ = true;
        logLine("scripted: back to the foreground");
        scene().queueFocus(true);
        scene().queuePause(false);
    }
}

}  // namespace tess::app
