#include "ui/owed_rewards.h"

#include <utility>

#include "ui/reward_flight.h"

namespace tess {
namespace {

// Runs a held action and forgets it, so it runs at most once.
void runHeld(std::function<void()>& held) {
    if (!held) return;
    const std::function<void()> running = std::move(held);
    held = nullptr;
    running();
}

std::function<void()> once(std::function<void()> action) {
    auto held = std::make_shared<std::function<void()>>(std::move(action));
    return [held] { runHeld(*held); };
}

}  // namespace

std::function<void()> OwedRewards::owe(std::function<void()> deliver) {
    auto held = std::make_shared<std::function<void()>>(std::move(deliver));
    owed_.push_back(held);
    return [held] { runHeld(*held); };
}

void OwedRewards::settle() {
    // A delivery may owe something new, which is settled in turn.
    while (!owed_.empty()) {
        const std::vector<std::shared_ptr<std::function<void()>>> owed = std::move(owed_);
        owed_.clear();
        for (const auto& held : owed) runHeld(*held);
    }
}

void flyPaidReward(Component& host, GameObject& flyer, const GameObject& target,
                   std::function<void()> arrival) {
    const std::function<void()> arrive = once(std::move(arrival));
    flyObjectTo(flyer, target, arrive);
    host.doSmthAfter(RewardFlight::CHASE_TARGET_LIFETIME, arrive);
}

}  // namespace tess
