// The lucky wheel: eight sectors of 45 degrees labelled with their gold. A
// spin speeds the wheel up at a constant rate to its top speed, then slows it
// at the one constant rate that brings it to rest inside the winning sector
// after six more turns; the prize flies to the gold counter as coins. One
// spin every 12 hours is free, any other costs a video. The winning sector is
// drawn when the spin is paid for, and owed in the same flush.
// Relies on the scene's HomeManager (free-spin timer), UIManager (coins, the
// home screen), AdsManager, GameAnalytic and random source.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/drawables.h"
#include "engine/object_ref.h"
#include "ui/owed_rewards.h"
#include "ui/popup.h"

namespace tess {

class PopupSpin final : public Popup {
  public:
    // Named children: the prize display and its amount.
    static constexpr std::string_view GIFT_EFFECTS = "Gift_effects";
    static constexpr std::string_view GOLD_TEXT = "GoldText";
    // The state of the popup's Animator that plays while the wheel turns.
    static constexpr std::string_view SPIN_EFFECTS = "Spin effects";
    static constexpr float SECTOR_ANGLE = 45;
    // Rest angles keep this far from a sector's centre at most.
    static constexpr float MAX_REST_OFFSET = 21.375f;
    // The deceleration adds this many degrees (six turns) to the way to the target.
    static constexpr float EXTRA_TURNS_ANGLE = 2160;
    static constexpr float START_VMAX = 720;
    // Prize display, then its coins, then the buttons again.
    static constexpr float SHOW_PRIZE_AFTER = 0.75f;
    static constexpr float PAY_AFTER_PRIZE = 1.5f;
    static constexpr float IDLE_AFTER_LAST_COIN = 1;

    // Set in the scene.
    ObjectRef buttonPlay;     // free spin
    ObjectRef buttonPlayAds;  // spin for a video
    std::vector<ComponentRef<TextLabel>> angleText;
    ObjectRef spinner;

    // The motion, in degrees, degrees per second and degrees per second squared.
    float v = 0;
    float v0 = 0;
    float vmax = START_VMAX;
    float vmin = 0;
    float a = 0;
    float t = 0;
    float angle = 0;
    float angle0 = 0;
    float increaseA = 120;

    void playFree();
    void playAds();
    void close();
    // Begins a spin from where the wheel stands.
    void startSpin();
    // Begins the deceleration towards targetAngle (plus six turns).
    void stopAt(float targetAngle);
    // A random rest angle inside sector `index`.
    float getAngleOf(int32_t index) const;

    const std::vector<int32_t>& angleValue() const { return angleValue_; }
    int32_t targetStop() const { return targetStop_; }
    // The rest angle the deceleration aims at (mod 360), once chosen.
    float targetAngle() const { return targetAngle_; }
    bool running() const { return running_; }
    bool canContinue() const { return canContinue_; }
    // The coins of the last prize, in the order they set off.
    const std::vector<int32_t>& lastCoins() const { return lastCoins_; }

    void start() override;
    void update(float dt) override;
    void onDestroy() override;

  private:
    void spinForVideo();
    void drawPrize();
    int32_t prizeOf(int32_t sector) const;
    void onStop();
    void payOut(int32_t gold, const std::function<void()>& pay);
    void setSpinEffects(bool playing);

    std::vector<int32_t> angleValue_;
    int32_t prizeSector_ = -1;
    int32_t targetStop_ = -1;
    float targetAngle_ = 0;
    bool running_ = false;
    bool canContinue_ = true;
    std::vector<int32_t> lastCoins_;
    OwedRewards owed_;
};

}  // namespace tess
