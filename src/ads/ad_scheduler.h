// What the ad adapters and the simulated networks need of the ad manager: its
// game-time delay routine, and a way for a network's notification to reach
// the main thread from whatever thread the network reports on.
#pragma once

#include <functional>
#include <memory>

#include "ads/main_thread_queue.h"

namespace tess {

class AdScheduler {
  public:
    virtual ~AdScheduler() = default;
    // Runs `action` once, `seconds` of game time from now, on the main thread.
    virtual void ExecuteAfterTime(float seconds, std::function<void()> action) = 0;
    // Posting to it is safe from any thread; the main thread runs what was
    // posted in its next frame. Shared, so a network's thread may outlive us.
    virtual std::shared_ptr<MainThreadQueue> mainThreadQueue() const = 0;
};

}  // namespace tess
