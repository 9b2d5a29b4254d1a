// The pending result of an asynchronous service call. Work may run on another
// thread (a std::future) or be known at once; either way the result is handed
// over only on the main thread, through poll() from a component's frame, and
// only after a given stretch of game time, so a slow service can be stood in
// for deterministically.
#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <utility>

namespace tess {

template <class T>
class ServiceTask {
  public:
    // A result known now, handed over after `delaySeconds` of game time.
    static std::shared_ptr<ServiceTask> finished(T result, float delaySeconds = 0) {
        auto task = std::make_shared<ServiceTask>();
        task->result_ = std::move(result);
        task->delay_ = delaySeconds;
        return task;
    }
    // Work on another thread; handed over once it is done and the delay is over.
    static std::shared_ptr<ServiceTask> running(std::future<T> work, float delaySeconds = 0) {
        auto task = std::make_shared<ServiceTask>();
        task->work_ = std::move(work);
        task->delay_ = delaySeconds;
        return task;
    }
    // A result that comes only when complete() is called.
    static std::shared_ptr<ServiceTask> pending() { return std::make_shared<ServiceTask>(); }

    void complete(T result) { result_ = std::move(result); }

    // One frame of game time has passed; the result, once, when it is due.
    std::optional<T> poll(float dt) {
        delay_ -= dt;
        // Due by game time: the work is waited for (once, briefly), so the
        // result comes at the same game time however fast frames are stepped
        // and however busy the machine is; work that hangs is not waited on again.
        // Deferred work (where there are no threads) runs now, on the main thread.
        const auto wait = delay_ <= 0 && !waited_ ? DUE_WAIT : std::chrono::milliseconds(0);
        if (delay_ <= 0) waited_ = true;
        if (work_.valid() && work_.wait_for(wait) != std::future_status::timeout) {
            result_ = work_.get();
        }
        if (delay_ > 0 || !result_ || handedOver_) return std::nullopt;
        handedOver_ = true;
        return std::move(result_);
    }

  private:
    static constexpr std::chrono::milliseconds DUE_WAIT{2000};

    std::optional<T> result_;
    std::future<T> work_;
    float delay_ = 0;
    bool handedOver_ = false;
    bool waited_ = false;
};

template <class T>
using TaskRef = std::shared_ptr<ServiceTask<T>>;

}  // namespace tess
