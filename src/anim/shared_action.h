// An action a motion component keeps and may run many times. An action may
// replace itself while it runs (an end action that starts a new sequence and
// sets a new end action), so each run holds its own reference to the callable.
#pragma once

#include <functional>
#include <memory>

namespace tess {

class SharedAction {
  public:
    SharedAction() = default;
    explicit SharedAction(std::function<void()> action)
        : action_(action ? std::make_shared<const std::function<void()>>(std::move(action))
                         : nullptr) {}

    explicit operator bool() const { return action_ != nullptr; }
    void operator()() const {
        if (!action_) return;
        const std::shared_ptr<const std::function<void()>> running = action_;
        (*running)();
    }

  private:
    std::shared_ptr<const std::function<void()>> action_;
};

}  // namespace tess
