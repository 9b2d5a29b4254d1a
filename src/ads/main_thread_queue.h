// Hands work from any thread to the main thread: a network may report on its
// own thread, while every reaction to it (rewards, timers, reloads) belongs to
// the main thread. The main thread drains the queue once a frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace tess {

class MainThreadQueue {
  public:
    void post(std::function<void()> action) {
        const std::lock_guard lock(mutex_);
        pending_.push_back(std::move(action));
    }

    // Runs what was posted before the call; what those post runs next time.
    void drain() {
        std::vector<std::function<void()>> ready;
        {
            const std::lock_guard lock(mutex_);
            ready.swap(pending_);
        }
        for (const std::function<void()>& action : ready) action();
    }

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace tess
