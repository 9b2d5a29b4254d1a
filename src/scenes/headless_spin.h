// The lucky spin run without a window, in the whole game scene on a seeded
// random source, an in-memory store and a manual clock: each spin opens the
// wheel, spins it for free, lets the prize land and closes it again, then
// moves the clock on to the next free spin. The spin tool and the wheel's
// tests drive it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/clock.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "scenes/game_scene.h"

namespace tess {

struct SpinOutcome {
    int32_t targetStop = -1;
    // Where the wheel came to rest, and where its deceleration aimed, in [0, 360).
    float restAngle = 0;
    float targetAngle = 0;
    // The rise of the gold balance, and the coins it came in.
    int32_t gold = 0;
    std::vector<int32_t> coins;
};

class HeadlessSpin {
  public:
    // Midday on 2026-01-01 UTC, as the other headless runs.
    static constexpr int64_t FIXED_CLOCK_SECONDS = 1'767'268'800;
    // A spin and its payout take under 20 s; one that has not ended by then has failed.
    static constexpr float SPIN_TIME_LIMIT = 60;

    HeadlessSpin(uint64_t seed, int32_t framesPerSecond);

    // None when the wheel could not be opened or did not finish in time.
    std::optional<SpinOutcome> spin();

    const PrefsStore& prefs() const { return *prefs_; }

  private:
    bool advanceUntil(float limit, const std::function<bool()>& done);

    float dt_;
    std::shared_ptr<MemoryPrefsStore> prefs_;
    std::shared_ptr<ManualClock> clock_;
    std::unique_ptr<Scene> scene_;
    GameScene game_;
};

}  // namespace tess
