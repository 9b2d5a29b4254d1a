/*
 * Plays the lucky spin by stepping the whole game scene in fixed time steps, with no window. The
 * constructor wires the random source, store and clock into the scene and steps past loading; a
 * spin then opens the popup, starts it, polls it frame by frame until the payout has landed, and
 * reads the results before closing it. Spins share the scene, the gold balance and the clock, so
 * each one starts from the state the last one left.
 */
#include "scenes/headless_spin.h"

#include <cmath>

#include "economy/epoch_seconds.h"
#include "economy/play_config.h"
#include "state/pref_keys.h"
#include "ui/popup_spin.h"

namespace tess {
namespace {

// Past the loading screen.
constexpr float LOADING_TIME = 1.5f;
constexpr std::string_view FLYING_GOLD = "FlyingGold";

// Coins are looked for by name among the scene's roots; a destroyed one still in the list does not
// count.
bool coinsInFlight(const Scene& scene) {
    for (const auto& root : scene.roots()) {
        if (!root->isDestroyed() && root->name() == FLYING_GOLD) return true;
    }
    return false;
}

PopupSpin* openSpin(const PopupManager& popups) {
    for (const ComponentRef<Popup>& open : popups.listPopup()) {
        if (auto* spin = dynamic_cast<PopupSpin*>(open.get())) return spin;
    }
    return nullptr;
}

}  // namespace

HeadlessSpin::HeadlessSpin(uint64_t seed, int32_t framesPerSecond)
    : dt_(1.0f / static_cast<float>(framesPerSecond)),
      prefs_(std::make_shared<MemoryPrefsStore>()),
      clock_(std::make_shared<ManualClock>(FIXED_CLOCK_SECONDS)) {
    // A returning player: the home screen, not the tutorial.
    prefs_->writeInt(keys::TUT_FINISH, 1);
    scene_ = std::make_unique<Scene>(
        SceneServices{std::make_shared<Random>(seed), prefs_, clock_, nullptr});
    game_ = buildGameScene(*scene_, {});
    advanceUntil(LOADING_TIME, [] { return false; });
}

bool HeadlessSpin::advanceUntil(float limit, const std::function<bool()>& done) {
    const double start = scene_->time();
    while (!done()) {
        // The condition is tested before the limit, so one met on the last step still counts.
        if (scene_->time() - start >= limit) return false;
        scene_->step(dt_);
    }
    return true;
}

std::optional<SpinOutcome> HeadlessSpin::spin() {
    PopupManager& popups = *game_.services.popupManager;
    popups.showSpin();
    const ComponentRef<PopupSpin> wheel(openSpin(popups));
    if (!wheel) return std::nullopt;
    scene_->step(dt_);  // the popup starts
    // Read before the wheel starts, so that the later difference is what came in during the spin.
    const int32_t before = game_.uiManager->getCurrentGold();
    wheel->playFree();
    SpinOutcome outcome;
    const bool ended = advanceUntil(SPIN_TIME_LIMIT, [&] {
        PopupSpin* live = wheel.get();
        // Recorded once, on the first frame the wheel is seen at rest: a stop of 0 or more shuts
        // this branch afterwards.
        if (live && !live->running() && live->targetStop() >= 0 && outcome.targetStop < 0) {
            outcome.targetStop = live->targetStop();
            outcome.targetAngle = live->targetAngle();
            const float rest = std::fmod(live->spinner->localEulerAngles().z, 360.0f);
            // The remainder keeps the angle's sign, so -30 becomes 330.
            outcome.restAngle = rest < 0 ? rest + 360.0f : rest;
        }
        return !live || (live->canContinue() && !coinsInFlight(*scene_));
    });
    PopupSpin* live = wheel.get();
    if (!ended || !live) return std::nullopt;
    outcome.gold = game_.uiManager->getCurrentGold() - before;
    outcome.coins = live->lastCoins();
    live->close();
    scene_->step(dt_);
    clock_->advance(PlayConfig::FREE_SPIN_INTERVAL + 1);
    // A day passes every other spin: the daily reward would come due and stay
    // open, unclaimed, under each later wheel (every frame then steps it too).
    prefs_->writeInt(keys::LAST_DAILY_REWARD, epochSeconds(*clock_));
    return outcome;
}

}  // namespace tess
