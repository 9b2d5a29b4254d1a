/*
 * Turns the time since launch into away or present through two one-way latches, so each change
 * happens and is logged once.
 */
#include "session/scripted_absence.h"

#include "engine/log.h"

namespace tess::app {

bool ScriptedAbsence::away(double sinceLaunch) {
    if (leaveAt_ && !left_ && sinceLaunch >= *leaveAt_) {
        left_ = true;
        logLine("scripted: to the background");
    }
    // Tested after the leaving step, so one late call past both times leaves and returns together.
    if (returnAt_ && left_ && !returned_ && sinceLaunch >= *returnAt_) {
        returned_ = true;
        logLine("scripted: back to the foreground");
    }
    return left_ && !returned_;
}

std::optional<double> ScriptedAbsence::nextChange() const {
    if (leaveAt_ && !left_) return leaveAt_;
    if (returnAt_ && left_ && !returned_) return returnAt_;
    return std::nullopt;
}

}  // namespace tess::app
