// Shared by the animation stand-ins: which named events a play position
// crosses in one frame. An event fires in the frame in which the position
// reaches its time; a looping animation raises its events on every pass.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tess {

// (seconds into one pass, event name)
using AnimationEvents = std::vector<std::pair<float, std::string>>;

namespace detail {

// A frame longer than this many passes raises only the events of its last ones.
inline constexpr double MAX_PASSES_PER_FRAME = 64;

// Visits events with lower < time <= upper; false when visit asked to stop.
template <class Visit>
bool visitEventsBetween(const AnimationEvents& events, double lower, double upper, Visit& visit) {
    for (size_t i = 0; i < events.size(); ++i) {
        const double at = events[i].first;
        if (at > lower && at <= upper && !visit(i)) return false;
    }
    return true;
}

}  // namespace detail

// Calls visit(index) for each event crossed moving from `from` to `to` seconds
// played. A position of 0 has not yet passed the events at 0. visit returns
// false when the caller's state changed under it; then nothing more is read.
template <class Visit>
void visitCrossedEvents(const AnimationEvents& events, float duration, bool loop, float from,
                        float to, Visit&& visit) {
    if (events.empty() || !(to > from)) return;
    constexpr double BEFORE_START = -1;
    if (!loop || !(duration > 0)) {
        const double upper = loop ? to : std::min(to, duration);
        detail::visitEventsBetween(events, from <= 0 ? BEFORE_START : from, upper, visit);
        return;
    }
    const double length = duration;
    const double firstPass = std::floor(from / length);
    const double lastPass = std::floor(to / length);
    for (double pass = std::max(firstPass, lastPass - detail::MAX_PASSES_PER_FRAME);
         pass <= lastPass; ++pass) {
        const double passStart = pass * length;
        // Entering a pass anew passes its events at 0; resuming inside one does not.
        const double lower = pass == firstPass && from > 0 ? from - passStart : BEFORE_START;
        const double upper = pass == lastPass ? to - passStart : length;
        if (!detail::visitEventsBetween(events, lower, upper, visit)) return;
    }
}

}  // namespace tess
