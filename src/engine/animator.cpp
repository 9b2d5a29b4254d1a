/*
 * Plays one named state at a time: update() advances the clock, raises the events just crossed on
 * the object's components, then ends or wraps the state. A handler may call play() or destroy the
 * object mid-frame, so playback is checked again before update() touches it further.
 */
#include "engine/animator.h"

#include <cmath>
#include <memory>

#include "engine/animation_events.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace tess {

void Animator::play(const std::string& state) {
    if (states.find(state) == states.end()) {
        logLine("Animator on " + gameObject().name() + ": no state \"" + state + "\"");
        return;
    }
    ++plays_;
    current_ = state;
    time_ = 0;
    played_ = 0;
    wake();
}

bool Animator::stillPlaying(const AnimatorState& state, uint64_t plays) const {
    // The play count catches a restart of the same state, which the address comparison below would
    // miss.
    if (plays != plays_ || gameObject().isDestroyed()) return false;
    const auto it = states.find(current_);
    return it != states.end() && &it->second == &state;
}

bool Animator::raiseEvents(const AnimatorState& state, float from) {
    const uint64_t plays = plays_;
    visitCrossedEvents(state.events, state.duration, state.loop, from, played_, [&](size_t i) {
        firingEvent_ = state.events[i].second;
        // By index with the size read afresh: a handler may add components.
        const auto& components = gameObject().components();
        for (size_t k = 0; k < components.size(); ++k) {
            // This copy keeps the receiver alive until its handler returns, even if the handler
            // removes it.
            const std::shared_ptr<Component> receiver = components[k];
            receiver->onAnimationEvent(firingEvent_);
        }
        return stillPlaying(state, plays);
    });
    return stillPlaying(state, plays);
}

void Animator::update(float dt) {
    if (current_.empty()) {
        sleep();
        return;
    }
    if (!(dt > 0)) return;
    const auto it = states.find(current_);
    if (it == states.end()) {
        current_.clear();
        return;
    }
    const AnimatorState& state = it->second;
    const float from = played_;
    played_ += dt;
    // Without this return, the old state's end could clear a state that a handler has just
    // started.
    if (!raiseEvents(state, from)) return;
    if (!state.loop && played_ >= state.duration) {
        time_ = state.duration;
        current_.clear();
        return;
    }
    time_ = state.loop && state.duration > 0 ? std::fmod(played_, state.duration) : played_;
}

}  // namespace tess
