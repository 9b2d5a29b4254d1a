// Rewards a player has already paid for (gold or a watched video) that travel
// as flying icons. Each is delivered exactly once: when its icon lands, when
// its flight runs out without landing, or when the popup that launched it
// goes away first and settles what it still owes. The store's owed record
// (state/owed_record.h) keeps them across the end of the process: what is
// left in it is paid on the next launch's first screen, or at a clean quit.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "state/owed_record.h"

namespace tess {

class Scene;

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

// Credits `amount` of `kind` to the player's balance and marks it received,
// both in the one flush of the credit. Boosters and charges need the scene's
// PlayUI and gold its UIManager; without them it stays owed.
void receiveOwed(Scene& scene, Owed kind, int32_t amount);

// What one settling paid, by kind (indexed as OWED_KINDS).
struct OwedPayout {
    std::array<int32_t, OWED_KINDS.size()> amounts{};
    bool empty() const;
};

// Pays everything the owed record holds, at once: at a clean quit, with what
// is still in flight, and on a launch, with what an ended process left.
OwedPayout payAllOwed(Scene& scene);

// The short line that tells the player what a launch paid.
std::string owedPayoutText(const OwedPayout& paid);

// A launch's settling: each kind's usual sound and the line on a notice that
// closes itself after PAYOUT_NOTICE_SECONDS. Nothing owed, nothing shown.
inline constexpr float PAYOUT_NOTICE_SECONDS = 3;
void announceOwedPayout(Scene& scene, const OwedPayout& paid);

}  // namespace tess
