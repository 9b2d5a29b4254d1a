/*
 * Tests the prize wheel from two sides. The fixture tests run it in the full game, where a free or
 * video spin speeds up, brakes into a chosen sector, shows the prize and pays it in coins, with
 * saved gold, timers and events checked along the way. The SpinMotion tests run a headless wheel
 * at many frame rates and compare its resting angle and payout with the chosen sector. In both,
 * the index of the target stop links the motion to the prize.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "economy/home_manager.h"
#include "economy/play_config.h"
#include "engine/animator.h"
#include "reward_rig.h"
#include "scenes/headless_spin.h"
#include "ui/gold_coins.h"
#include "ui/popup_spin.h"

namespace tess::flow_test {
namespace {

// Spin-up 6 s, spin-down at most 2 * (21.375 + 2160) / 720 s, prize display
// and coins: a spin is over well within this.
constexpr float WHOLE_SPIN = 20;

// Distance between two angles on the circle, in [0, 180].
float angleBetween(float a, float b) {
    // The difference is first brought below a full turn, then the shorter way round is taken: 350
    // and 10 differ by 340, which gives 20.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

class SpinTest : public RewardFlowTest {
  protected:
    void SetUp() override {
        // The starting balance of 30 is saved before the launch, so every later total reads as 30
        // plus the prize.
        prefs->writeInt(keys::CURRENT_GOLD, 30);
        launchHome();
        addAds();
    }
    PopupSpin& open() {
        tap("Spin");
        // Kept as a reference that turns false when the popup is destroyed, which the tests use
        // after closing.
        wheel = &onlyPopup<PopupSpin>();
        frames(1);
        return *wheel.get();
    }
    void press(std::string_view button) { tapOnPopup(*wheel.get(), button); }
    bool shown(std::string_view path) const {
        // Looks at the parents too, so a button inside a hidden panel counts as not shown.
        return child(wheel->gameObject(), path).activeInHierarchy();
    }
    // Steps until the wheel stops; returns the game time then.
    double runUntilStopped() {
        while (wheel && wheel->running() && scene->time() < 1000) frames(1);
        // The loop above also ends when the wheel is destroyed or the scene time reaches 1000, so
        // a wheel that never rests cannot hang the test.
        return scene->time();
    }
    bool badgeShown() const {
        return child(*game.homeManager->buttonSpin.get(), "Notify").activeSelf();
    }

    ComponentRef<PopupSpin> wheel;
};

TEST_F(SpinTest, AFreshInstallOffersAFreeSpinThenOnlyVideoSpinsAndTheTimerIsStamped) {
    EXPECT_TRUE(badgeShown());
    PopupSpin& popup = open();
    EXPECT_TRUE(shown("Panel/PlayFree"));
    EXPECT_FALSE(shown("Panel/PlayAds"));
    EXPECT_FALSE(shown(PopupSpin::GIFT_EFFECTS));
    EXPECT_EQ(eventCount("spin_showpopup"), 1u);
    for (size_t i = 0; i < popup.angleText.size(); ++i) {
        EXPECT_EQ(popup.angleText[i]->text, std::to_string(PlayConfig::getSpinValues()[i]));
    }

    // Moves the clock away from its starting value, so the stamp must come from the moment of the
    // press.
    clock->advance(1234);
    press("PlayFree");
    // The timer is stamped when the spin starts and not when it pays out.
    EXPECT_EQ(prefs->readInt(keys::LAST_FREE_SPIN, 0), clock->nowUtcSeconds());
    EXPECT_EQ(eventCount("spin_playfree"), 1u);
    EXPECT_TRUE(popup.running());
    EXPECT_FALSE(shown("Panel/PlayFree"));
    EXPECT_FALSE(shown("Panel/PlayAds"));
    EXPECT_TRUE(popup.gameObject().getComponent<Animator>()->enabled());

    advance(WHOLE_SPIN);
    EXPECT_TRUE(popup.canContinue());
    EXPECT_FALSE(shown("Panel/PlayFree"));
    EXPECT_TRUE(shown("Panel/PlayAds"));
    EXPECT_FALSE(popup.gameObject().getComponent<Animator>()->enabled());

    press("Close");
    frames(1);
    EXPECT_TRUE(openPopups().empty());
    EXPECT_TRUE(onHome());
    EXPECT_FALSE(badgeShown()) << "the home screen is refreshed on closing";
    open();
    EXPECT_FALSE(shown("Panel/PlayFree")) << "the next free spin is 12 hours away";
}

TEST_F(SpinTest, TheSpinUpTakesSixSecondsAndTheButtonsAndCloseDoNothingUntilThePayoutEnds) {
    // A video is ready, so a show count of 0 below comes from the popup refusing the press.
    setRewardedReady(true);
    PopupSpin& popup = open();
    press("PlayFree");
    const double started = scene->time();
    while (popup.targetStop() < 0 && scene->time() - started < 10) frames(1);
    // 720 / 120 gives the 6 seconds; two frames of tolerance cover the stepping.
    EXPECT_NEAR(scene->time() - started, 6.0, 2 * FRAME) << "720 deg/s at 120 deg/s^2";
    EXPECT_FLOAT_EQ(popup.v, PopupSpin::START_VMAX);
    EXPECT_LT(popup.a, 0);

    // Presses the buttons and then calls the methods directly, since the methods have to refuse on
    // their own even if a hidden button takes no tap.
    for (const char* button : {"Close", "PlayFree", "PlayAds"}) press(button);
    popup.playFree();
    popup.playAds();
    popup.close();
    EXPECT_EQ(rewardedShows(), 0);
    runUntilStopped();
    EXPECT_FALSE(popup.canContinue());
    // The wheel has stopped, but the prize is not paid yet, so closing stays blocked.
    advance(1);
    popup.close();
    frames(1);
    EXPECT_EQ(openPopups().size(), 1u) << "close is ignored during the payout";
    EXPECT_EQ(eventCount("spin_playfree"), 1u);
}

TEST_F(SpinTest, ThePrizeShowsThenFliesInCoinsThatAddUpAndIsSavedOnceWhenTheLastLands) {
    PopupSpin& popup = open();
    press("PlayFree");
    const double stoppedAt = runUntilStopped();
    // The stop chosen at top speed indexes the sector values, so the prize is known before it is
    // shown.
    const int32_t prize = popup.angleValue()[static_cast<size_t>(popup.targetStop())];
    const GameObject& gift = child(popup.gameObject(), std::string(PopupSpin::GIFT_EFFECTS));
    EXPECT_EQ(child(gift, std::string(PopupSpin::GOLD_TEXT)).getComponent<TextLabel>()->text,
              std::to_string(prize));

    double giftAt = -1, firstCoinAt = -1, idleAt = -1;
    std::vector<int32_t> rises;
    // Collects each distinct saved balance. A save after every coin would add values between 30
    // and the final sum.
    std::set<int32_t> saved = {savedGold()};
    int32_t before = gold();
    while (idleAt < 0 && scene->time() - stoppedAt < 10) {
        frames(1);
        const double now = scene->time() - stoppedAt;
        if (giftAt < 0 && gift.activeSelf()) giftAt = now;
        if (firstCoinAt < 0 && soundCount("coin_up") > 0) firstCoinAt = now;
        if (popup.canContinue()) idleAt = now;
        if (gold() != before) rises.push_back(gold() - before);
        before = gold();
        saved.insert(savedGold());
    }
    // Picks up a rise that comes after the popup has turned idle.
    advance(1);
    if (gold() != before) rises.push_back(gold() - before);
    EXPECT_NEAR(giftAt, PopupSpin::SHOW_PRIZE_AFTER, 2 * FRAME);
    EXPECT_NEAR(firstCoinAt, PopupSpin::SHOW_PRIZE_AFTER + PopupSpin::PAY_AFTER_PRIZE, 2 * FRAME);
    const std::vector<int32_t> coins = goldCoinValues(prize);
    // Coins start one interval apart, so n coins span n - 1 intervals: three coins add two
    // intervals before the final wait.
    EXPECT_NEAR(idleAt,
                firstCoinAt + UIManager::COIN_INTERVAL * static_cast<double>(coins.size() - 1) +
                    PopupSpin::IDLE_AFTER_LAST_COIN,
                2 * FRAME);
    EXPECT_FALSE(gift.activeSelf());
    EXPECT_EQ(popup.lastCoins(), coins);
    EXPECT_EQ(std::accumulate(rises.begin(), rises.end(), 0), prize);
    EXPECT_EQ(gold(), 30 + prize);
    EXPECT_EQ(saved, (std::set<int32_t>{30, 30 + prize})) << "saved only when the last landed";
    EXPECT_EQ(soundCount("coin_up"), coins.size());
    EXPECT_EQ(soundCount("coin_blast"), 1u);
}

TEST_F(SpinTest, AVideoSpinStartsOnlyWithTheRewardAndOnlyOnce) {
    // A free spin taken just now leaves only the video button.
    prefs->writeInt(keys::LAST_FREE_SPIN, static_cast<int32_t>(clock->nowUtcSeconds()));
    PopupSpin& popup = open();
    EXPECT_FALSE(shown("Panel/PlayFree"));
    ASSERT_TRUE(shown("Panel/PlayAds"));

    press("PlayAds");  // no video ready
    setRewardedReady(true);
    press("PlayAds");
    ASSERT_EQ(rewardedShows(), 1);
    // A cancelled video neither starts the wheel nor blocks it, so the popup can offer another
    // one.
    cancelVideo();
    frames(2);
    EXPECT_FALSE(popup.running());
    EXPECT_TRUE(popup.canContinue());
    EXPECT_EQ(eventCount("spin_playvideo"), 0u);

    setRewardedReady(true);
    press("PlayAds");
    ASSERT_EQ(rewardedShows(), 2);
    EXPECT_FALSE(popup.running()) << "not before the reward";
    payVideo();
    EXPECT_TRUE(popup.running());
    EXPECT_EQ(eventCount("spin_playvideo"), 1u);
    payVideo();
    EXPECT_EQ(eventCount("spin_playvideo"), 1u) << "one video, one spin";
    EXPECT_EQ(prefs->readInt(keys::LAST_FREE_SPIN, 0), clock->nowUtcSeconds())
        << "a video spin leaves the free timer alone";
    advance(WHOLE_SPIN);
    EXPECT_TRUE(popup.canContinue());
}

TEST_F(SpinTest, APrizeWonIsPaidAndSavedEvenWhenTheWheelGoesBeforeItsPayout) {
    PopupSpin& popup = open();
    press("PlayFree");
    runUntilStopped();
    const int32_t prize = popup.angleValue()[static_cast<size_t>(popup.targetStop())];
    advance(1);
    // Destroyed one second after the stop, before the coins have flown. The payout therefore has
    // to be carried by something that outlives the popup.
    popup.gameObject().destroy();
    frames(1);
    EXPECT_FALSE(wheel);
    advance(3);
    EXPECT_EQ(gold(), 30 + prize);
    EXPECT_EQ(savedGold(), 30 + prize);
    // Waits again so that a second payment arriving late would show.
    advance(3);
    EXPECT_EQ(gold(), 30 + prize) << "paid once";
}

TEST_F(SpinTest, AVeryLongFrameDuringTheSpinUpIsHeldToTopSpeed) {
    PopupSpin& popup = open();
    press("PlayFree");
    // One step of 7.5 seconds at 120 deg/s^2 would reach 900 deg/s without the cap of 720. The
    // same step must also choose the stop and begin braking.
    scene->step(7.5f);
    EXPECT_FLOAT_EQ(popup.v, PopupSpin::START_VMAX);
    EXPECT_GE(popup.targetStop(), 0);
    EXPECT_LT(popup.a, 0);
}

// ---- The wheel's motion at many frame rates ----

TEST(SpinMotion, AtEveryFrameRateAboveEightTheWheelRestsInTheChosenSectorAndPaysIt) {
    std::set<int32_t> sectors;
    const std::vector<int32_t> values = PlayConfig::getSpinValues();
    for (const int32_t fps : {9, 10, 12, 15, 24, 30, 50, 60, 75, 90, 120, 144, 165, 200, 240}) {
        // The draws do not depend on the frame rate: each rate gets seeds of its own.
        for (const int32_t seed : {fps, 1000 + fps, 2000 + fps}) {
            // Each of the 15 rates gets three seeds of three spins, 135 spins in all, enough draws
            // for the closing check that all eight sectors come up.
            HeadlessSpin wheel(static_cast<uint64_t>(seed), fps);
            const float dt = 1.0f / static_cast<float>(fps);
            for (int spin = 0; spin < 3; ++spin) {
                const std::optional<SpinOutcome> o = wheel.spin();
                ASSERT_TRUE(o) << fps << " fps, seed " << seed;
                SCOPED_TRACE(std::to_string(fps) + " fps, seed " + std::to_string(seed));
                ASSERT_GE(o->targetStop, 0);
                ASSERT_LT(o->targetStop, 8);
                sectors.insert(o->targetStop);
                // Sector 0 is centred on angle 0, and each further stop lies one sector on.
                const float centre = static_cast<float>(o->targetStop) * PopupSpin::SECTOR_ANGLE;
                EXPECT_LE(angleBetween(o->targetAngle, centre), PopupSpin::MAX_REST_OFFSET + 1e-3f);
                // Less than half a sector from the centre means that the wheel rests inside the
                // sector it pays.
                EXPECT_LT(angleBetween(o->restAngle, centre), PopupSpin::SECTOR_ANGLE / 2);
                // It stops short of the target by at most the last frame's way:
                // half the deceleration (at most 720^2 / (2 * 1778)) times dt^2.
                float shortBy = std::fmod(o->targetAngle - o->restAngle + 720.0f, 360.0f);
                // Turns the remainder into a signed distance. A target of 2 and a rest of 359 give
                // 3 degrees short across zero; a rest 1 degree past the target gives 359, which
                // becomes -1 and fails the lower bound.
                if (shortBy > 180) shortBy -= 360;
                EXPECT_GE(shortBy, -0.01f) << o->restAngle;
                // At 9 frames per second this allows about 0.9 degrees, and the margin shrinks
                // with the square of the frame time.
                EXPECT_LE(shortBy, 0.5f * 146.0f * dt * dt + 0.01f) << o->restAngle;
                const int32_t prize = values[static_cast<size_t>(o->targetStop)];
                EXPECT_EQ(o->gold, prize);
                EXPECT_EQ(o->coins, goldCoinValues(prize));
                EXPECT_EQ(std::accumulate(o->coins.begin(), o->coins.end(), 0), prize);
            }
        }
    }
    EXPECT_EQ(sectors.size(), 8u) << "every sector can win";
}

// Each spin moves the clock on to the next free one, so a day passes every
// other spin: the daily reward must not open, unclaimed, under every wheel.
TEST(SpinMotion, SpinsInARowOpenNoOtherOfferUnderTheWheel) {
    HeadlessSpin wheel(5, 60);
    for (int spin = 0; spin < 4; ++spin) ASSERT_TRUE(wheel.spin()) << "spin " << spin;
    // The fallback equals the expected value, so an index that was never written passes and a
    // changed one fails.
    EXPECT_EQ(
        wheel.prefs().readInt(keys::LAST_DAILY_REWARD_INDEX, keys::LAST_DAILY_REWARD_INDEX_DEFAULT),
        keys::LAST_DAILY_REWARD_INDEX_DEFAULT);
}

}  // namespace
}  // namespace tess::flow_test
