/*
 * Measures each frame's time step in beginFrame() and, in endFrame(), moves a deadline one slot on
 * and sleeps up to it, so a frame calls the two in that order.
 */
#include "engine/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace tess {
namespace {

class SteadyFrameTimer final : public FrameTimer {
  public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    void sleepUntil(TimePoint when) override { std::this_thread::sleep_until(when); }
};

}  // namespace

FrameTimer& steadyFrameTimer() {
    static SteadyFrameTimer timer;
    return timer;
}

FramePacer::FramePacer(FrameTimer& timer, double framesPerSecond, float maxDt)
    : timer_(&timer),
      slot_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(1.0 / framesPerSecond))),
      maxDt_(maxDt),
      lastBegin_(timer.now()),
      deadline_(lastBegin_) {}

float FramePacer::beginFrame() {
    const TimePoint now = timer_->now();
    const float real = std::chrono::duration<float>(now - lastBegin_).count();
    lastBegin_ = now;
    return std::min(real, maxDt_);
}

void FramePacer::endFrame() {
    deadline_ += slot_;
    const TimePoint now = timer_->now();
    // At 120 frames a second a slot is about 8.3 ms: ending 5 ms past the deadline keeps the
    // schedule, ending 10 ms past it restarts from now.
    if (now > deadline_ + slot_) {
        deadline_ = now;
        return;
    }
    if (now < deadline_) timer_->sleepUntil(deadline_);
}

void FramePacer::restart() {
    lastBegin_ = timer_->now();
    deadline_ = lastBegin_;
}

}  // namespace tess
