// Paces a frame loop to a target rate, whatever a display claims about vsync:
// frames begin on a fixed schedule of slots, a frame that ends early sleeps
// the rest of its slot (a vsync that really waits leaves nothing to sleep), a
// slow frame is made up by the next ones, and a frame more than a whole slot
// late starts a new schedule, so a stall is not followed by a burst. The clock
// and the sleep are injected so the schedule can be tested without waiting.
#pragma once

#include <chrono>

namespace tess {

class FrameTimer {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~FrameTimer() = default;
    virtual TimePoint now() const = 0;
    virtual void sleepUntil(TimePoint when) = 0;
};

// The process's steady clock and a real sleep.
FrameTimer& steadyFrameTimer();

class FramePacer {
  public:
    using TimePoint = FrameTimer::TimePoint;

    // `maxDt` caps the step after a stall (a dragged window, a debugger), so
    // the game is not fast-forwarded.
    FramePacer(FrameTimer& timer, double framesPerSecond, float maxDt);

    // The frame's dt: real time since the previous frame began, at most maxDt.
    float beginFrame();
    // Sleeps until the next frame's slot begins.
    void endFrame();
    // After the loop stood still (the game away): the next frame's dt counts
    // from now, and a new schedule begins.
    void restart();
    // When the next frame is due; a back end that cannot sleep waits for it.
    TimePoint nextFrameAt() const { return deadline_; }

  private:
    FrameTimer* timer_;  // outlives the pacer
    std::chrono::steady_clock::duration slot_;
    float maxDt_;
    TimePoint lastBegin_;
    TimePoint deadline_;
};

}  // namespace tess
