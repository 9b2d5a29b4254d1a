// Stand-in for a frame animation controller: named states with a length and
// named events. Playing a state raises its events on every component of the
// same object (onAnimationEvent), as the game's animation clips do.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"

namespace tess {

struct AnimatorState {
    float duration = 1.0f;
    bool loop = false;
    std::vector<std::pair<float, std::string>> events;  // (seconds into the state, name)
};

class Animator : public Component {
public:
    std::map<std::string, AnimatorState, std::less<>> states;

    // Starts a state from its beginning; an unknown state plays nothing.
    void play(const std::string& state);
    const std::string& currentState() const { return current_; }
    float stateTime() const { return time_; }
    bool isPlaying() const { return !current_.empty(); }

    void update(float dt) override;

private:
    // Raises the events crossed since `from` on every component of the object;
    // false when a handler restarted, removed or destroyed what was playing.
    bool raiseEvents(const AnimatorState& state, float from);
    bool stillPlaying(const AnimatorState& state, uint64_t plays) const;

    std::string current_;
    float time_ = 0;
    float played_ = 0;  // seconds since play(), across loop passes
    uint64_t plays_ = 0;
    std::string firingEvent_;
};

}  // namespace tess
