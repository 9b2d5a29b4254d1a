/*
 * Runs one spin at a time, from paying for it to handing out the gold. playFree and spinForVideo
 * draw the sector, record its gold as owed and flush before startSpin, so the result is fixed
 * before the wheel moves and the motion only acts it out. update then turns the wheel until
 * onStop, which leads through two timed steps to payOut. canContinue_ is false from startSpin
 * until the payout has ended, and meanwhile blocks further spins and closing.
 */
#include "ui/popup_spin.h"

#include <cmath>
#include <string>

#include "economy/home_manager.h"
#include "economy/play_config.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "services/game_analytic.h"
#include "ui/gold_coins.h"
#include "ui/rewarded_video.h"
#include "ui/ui_manager.h"

namespace tess {
namespace {

void setShown(const ObjectRef& object, bool shown) {
    if (GameObject* live = object.get()) live->setActive(shown);
}

// The floating remainder in [0, 360).
float normalised(float degrees) {
    const float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

}  // namespace

// Loads the prize table that drawPrize and prizeOf index, so it has to run before a spin. Without
// a HomeManager the spin counts as not free and the video button shows.
void PopupSpin::start() {
    angleValue_ = PlayConfig::getSpinValues();
    for (size_t i = 0; i < angleText.size() && i < angleValue_.size(); ++i) {
        if (TextLabel* label = angleText[i].get()) label->text = std::to_string(angleValue_[i]);
    }
    const HomeManager* home = scene().instance<HomeManager>();
    const bool free = home && home->hasSpinFree();
    setShown(buttonPlay, free);
    setShown(buttonPlayAds, !free);
    gameObject().setChildActive(GIFT_EFFECTS, false);
    if (GameAnalytic* analytic = scene().instance<GameAnalytic>()) analytic->onShowSpin();
}

void PopupSpin::playFree() {
    if (!canContinue_) return;
    if (GameAnalytic* analytic = scene().instance<GameAnalytic>()) analytic->onPlayFreeSpin();
    drawPrize();
    // The stamp's flush saves the prize owed with it.
    if (HomeManager* home = scene().instance<HomeManager>()) home->onFreeSpin();
    // Reached with or without a HomeManager, so the prize is flushed before the wheel starts in
    // both cases.
    scene().prefs().flush();
    startSpin();
}

// Does not lock the popup while the video plays; spinForVideo therefore checks canContinue_ again.
void PopupSpin::playAds() {
    if (!canContinue_) return;
    showRewardedVideoFor(*this, &PopupSpin::spinForVideo);
}

void PopupSpin::spinForVideo() {
    // A reward that arrives while a spin is under way starts no second one.
    if (!canContinue_) return;
    if (GameAnalytic* analytic = scene().instance<GameAnalytic>()) analytic->onPlayVideoSpin();
    drawPrize();
    scene().prefs().flush();
    startSpin();
}

void PopupSpin::drawPrize() {
    // Drawn when the spin is paid for, so the prize is owed from then on.
    prizeSector_ = scene().random().randInt(0, static_cast<int32_t>(angleValue_.size()));
    addOwed(scene().prefs(), Owed::Gold, prizeOf(prizeSector_));
}

// A sector outside the table, such as the initial -1, is worth 0.
int32_t PopupSpin::prizeOf(int32_t sector) const {
    return sector >= 0 && sector < static_cast<int32_t>(angleValue_.size())
               ? angleValue_[static_cast<size_t>(sector)]
               : 0;
}

void PopupSpin::close() {
    if (!canContinue_) return;
    hide();
    if (UIManager* ui = scene().instance<UIManager>()) ui->showHome();
}

void PopupSpin::startSpin() {
    setShown(buttonPlay, false);
    setShown(buttonPlayAds, false);
    setSpinEffects(true);
    running_ = true;
    canContinue_ = false;
    const GameObject* wheel = spinner.get();
    angle0 = normalised(wheel ? wheel->localEulerAngles().z : angle);
    angle = angle0;
    t = 0;
    a = increaseA;
    v0 = 0;
    vmax = START_VMAX;
}

// Restarts the motion equations from the current angle and speed, with the rate from v * v = 2 *
// |a| * distance. At 720 degrees per second, from angle 0 to target 90, the distance is 2250, so a
// is -518400 / 4500 = -115.2 and the wheel rests after 6.25 seconds.
void PopupSpin::stopAt(float targetAngle) {
    const float d = normalised(angle);
    angle = angle0 = d;
    v0 = v;
    t = 0;
    vmin = 0;
    a = -v * v / (2 * (targetAngle + EXTRA_TURNS_ANGLE - d));
}

// The offset goes to either side of the centre by the parity of a second draw. Sector 2 gives
// 68.625 to 111.375, inside its edges at 67.5 and 112.5. Sector 0 can give a negative angle, which
// stopAt accepts because the extra turns keep the distance positive.
float PopupSpin::getAngleOf(int32_t index) const {
    Random& random = scene().random();
    const float r = random.randFloat(0, MAX_REST_OFFSET);
    const int32_t s = random.randInt(0, 100);
    const float centre = static_cast<float>(index) * SECTOR_ANGLE;
    return s % 2 == 1 ? centre - r : centre + r;
}

void PopupSpin::update(float dt) {
    if (!running_) return;
    t += dt;
    if (a != 0) v = v0 + a * t;
    // Top speed, reached after 720 / 120 = 6 seconds, starts the braking at once. stopAt resets t
    // and makes a negative, so the next frames fall below vmax and do not choose a target again.
    if (v >= vmax) {
        v = vmax;
        targetStop_ = prizeSector_;
        const float target = getAngleOf(targetStop_);
        targetAngle_ = normalised(target);
        stopAt(target);
    }
    if (v <= vmin) {
        v = vmin;
        a = 0;
        if (v <= 0) {
            running_ = false;
            onStop();
        }
    }
    // The frame that stops the wheel (v = 0) leaves it where the last one put it.
    if (a != 0) {
        angle = angle0 + v0 * t + 0.5f * a * t * t;
    } else {
        angle += v * dt;
    }
    if (GameObject* wheel = spinner.get()) wheel->setLocalEulerAngles({0, 0, angle});
}

// Pays by the drawn sector, not by the angle at rest, so rounding in the motion cannot change the
// prize.
void PopupSpin::onStop() {
    const int32_t gold = prizeOf(targetStop_);
    logLine("spin stop sector " + std::to_string(targetStop_) + " gold " + std::to_string(gold) +
            " angle " + std::to_string(normalised(angle)));
    GameObject* gift = gameObject().findChild(GIFT_EFFECTS);
    if (GameObject* text = gift ? gift->findChild(GOLD_TEXT) : nullptr) {
        if (TextLabel* label = text->getComponent<TextLabel>()) label->text = std::to_string(gold);
    }
    // Coins and popups share the one world camera, so the display's world
    // position is where the coins appear on screen.
    const Vec3 from = (gift ? *gift : gameObject()).worldPosition();
    // Should the popup go before paying, it pays as it goes.
    const ComponentRef<UIManager> ui(scene().instance<UIManager>());
    const std::function<void()> pay = owed_.owe([ui, from, gold] {
        if (UIManager* live = ui.get()) live->payGoldInCoins(from, gold, nullptr);
    });
    doSmthAfter(SHOW_PRIZE_AFTER, [this, gold, pay] {
        gameObject().setChildActive(GIFT_EFFECTS, true);
        doSmthAfter(PAY_AFTER_PRIZE, [this, gold, pay] { payOut(gold, pay); });
    });
}

void PopupSpin::onDestroy() {
    owed_.settle();
    Popup::onDestroy();
}

// Waits for the last coin to set off plus a pause before unlocking: five coins give four intervals
// and one second. From then on this popup offers only the video spin, as the free button is
// decided in start.
void PopupSpin::payOut(int32_t gold, const std::function<void()>& pay) {
    lastCoins_ = goldCoinValues(gold);
    pay();
    const float lastCoinStarts =
        lastCoins_.empty() ? 0
                           : UIManager::COIN_INTERVAL * static_cast<float>(lastCoins_.size() - 1);
    doSmthAfter(lastCoinStarts + IDLE_AFTER_LAST_COIN, [this] {
        setSpinEffects(false);
        gameObject().setChildActive(GIFT_EFFECTS, false);
        canContinue_ = true;
        setShown(buttonPlay, false);
        setShown(buttonPlayAds, true);
    });
}

void PopupSpin::setSpinEffects(bool playing) {
    Animator* animator = gameObject().getComponent<Animator>();
    if (!animator) return;
    animator->setEnabled(playing);
    if (playing) animator->play(std::string(SPIN_EFFECTS));
}

}  // namespace tess
