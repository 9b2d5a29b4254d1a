// Rewards a player has already paid for (gold or a watched video) that travel
// as flying icons. Each is delivered exactly once: when its icon lands, when
// its flight runs out without landing, or when the popup that launched it
// goes away first and settles what it still owes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"

namespace tess {

class OwedRewards {
  public:
    // Records `deliver` as owed; the returned action delivers it, once.
    std::function<void()> owe(std::function<void()> deliver);
    // Delivers everything not yet delivered.
    void settle();

  private:
    std::vector<std::shared_ptr<std::function<void()>>> owed_;
};

// Flies `flyer` to `target` as flyObjectTo does and runs `arrival` once: on
// landing, or when the flight's chase target has gone without a landing (the
// icon then stays where it stopped). The deadline is kept by `host`, so it
// dies with the popup, which settles its owed part itself.
void flyPaidReward(Component& host, GameObject& flyer, const GameObject& target,
                   std::function<void()> arrival);

}  // namespace tess
