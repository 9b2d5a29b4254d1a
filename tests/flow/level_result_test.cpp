/*
 * Drives the level result popup through simulated play and checks what the player sees, earns and
 * moves on to. Tests share one fixture, which opens the popup straight through the popup manager
 * or by playing a small level to a win or loss. They then advance time, tap buttons, pay or cancel
 * a rewarded video, and read back labels, landed coins, saved preferences, ad counts and open
 * popups. Order matters: gold and the unlocked level are written before the launch that picks them
 * up, ads are added after it, and the claim buttons respond only once the summary and a further
 * delay have passed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "economy/play_config.h"
#include "engine/animator.h"
#include "engine/log.h"
#include "engine/skeleton_animation.h"
#include "reward_rig.h"
#include "ui/chest_reward_popup.h"
#include "ui/count_pulse.h"
#include "ui/map_popup.h"
#include "ui/notice_popup.h"
#include "ui/play_ui.h"
#include "ui/popup_free_gold.h"
#include "ui/popup_level_complete.h"
#include "ui/popup_level_target.h"

namespace tess::flow_test {
namespace {

using Result = PopupLevelComplete;

// Time from the popup's opening until its claim buttons are live.
constexpr float TO_BUTTONS = Result::SUMMARY_TIME + Result::BUTTONS_DELAY + 0.1f;
// Long enough for every coin of a reward to land and the popup to leave.
constexpr float COIN_FLIGHT = 6;

// Holds the shared steps for opening and reading the result popup. The parameterized suites below
// derive from it, so a change to its setup reaches them as well.
class LevelResult : public RewardFlowTest {
  protected:
    void SetUp() override {
        // Written before the launch so that the home screen starts from level 1 as the unlocked
        // level.
        prefs->writeInt(keys::LEVEL_UNLOCKED, 1);
        launchHome();
        addAds();
    }

    // The result of a won level, as the board opens it, after its first frame.
    Result& openWin(int32_t level, int32_t star, int32_t starCount) {
        // Only the index of the record is filled in; the remaining fields keep their defaults. The
        // last two arguments are the combo count, 7, and the playing time in seconds, 75, which
        // the summary shows as "01:15".
        BoardJson record;
        record.index = level;
        popups().showLevelComplete(record, star, starCount, 7, 75);
        frames(1);
        return onlyPopup<Result>();
    }
    // Advances just past the point where the claim buttons go live, so a caller may tap at once.
    // The default star count of 90 gives a reward of 3 gold; the expected rewards in these tests
    // all match the star count divided by 30 and rounded down, such as 95 to 3 and 1000 to 33.
    Result& openWinAtButtons(int32_t level, int32_t starCount = 90) {
        Result& result = openWin(level, 3, starCount);
        advance(TO_BUTTONS);
        return result;
    }
    GameObject& button(const Result& result, std::string_view name) {
        return child(result.gameObject(), "Victory/Buttons/" + std::string(name));
    }
    // Asks for the state in the hierarchy rather than the button's own flag, so a button that is
    // switched on under a hidden panel still counts as not shown.
    bool shown(const Result& result, std::string_view name) {
        return button(result, name).activeInHierarchy();
    }
    std::string goldLabel(const Result& result) const { return result.goldText->text; }
    CountPulse& goldPulse(const Result& result) const {
        CountPulse* pulse = result.goldText->gameObject().getComponent<CountPulse>();
        // Throws because the fatal gtest assertions can only be used in functions that return
        // void, and this one has to return a reference. gtest reports the exception as a failure
        // of the running test.
        if (!pulse) throw std::runtime_error("the gold text has no count pulse");
        return *pulse;
    }

    // Takes the player's own route: Play on the home screen, then Play on the level target popup.
    // It relaunches the scene, so pointers and references into the earlier scene must not be kept
    // across this call, and ad readiness is set after it.
    void startLevelFromHome(int32_t level) {
        prefs->writeInt(keys::LEVEL_UNLOCKED, level);
        launchHome();
        addAds();
        tap("Play");
        tapOnPopup(onlyPopup<PopupLevelTarget>(), "Play");
    }
    // Levels 1 and 3 of the rig hold their two pairs side by side in rows 0 and 1.
    Result& winTwoPairLevel() {
        // Taps both tiles of a row, then lets five frames pass before the next pair is started.
        for (int row = 0; row < 2; ++row) {
            tap(game.board->map.at(row, 0)->gameObject());
            tap(game.board->map.at(row, 1)->gameObject());
            frames(5);
        }
        // Covers the wait between the last match and the result popup. The popup may have been
        // open for part of this time, so a caller that then advances by TO_BUTTONS is sure to be
        // past the delay.
        advance(1.6f);
        return onlyPopup<Result>();
    }
    bool mapOpen() const { return scene->instance<MapPopup>() != nullptr; }
    // Searches the whole list of open popups, because a confirmation or a chest can lie on top of
    // the result.
    bool resultOpen() const {
        for (Popup* popup : openPopups()) {
            if (dynamic_cast<Result*>(popup)) return true;
        }
        return false;
    }
    AudioManager& audioManager() const { return *game.audioManager; }
};

TEST_F(LevelResult, TheSummaryShowsTheLevelTimeCombosAndGoldWhileThePlayScreenHides) {
    // Shown first, so that the hidden bottom button checked below is the work of the result popup
    // and not just the starting state.
    game.playUi->show();
    Result& result = openWin(6, 2, 95);
    EXPECT_EQ(result.levelText->text, "6");
    EXPECT_EQ(result.playingTimeText->text, "01:15");
    EXPECT_EQ(result.comboCountText->text, "7");
    EXPECT_EQ(goldLabel(result), "+3");
    EXPECT_TRUE(child(result.gameObject(), "Complete").activeSelf());
    EXPECT_FALSE(child(result.gameObject(), "Victory").activeSelf());
    EXPECT_FALSE(child(result.gameObject(), "Failed").activeSelf());
    EXPECT_FALSE(game.playUi->bottomButton->activeSelf());
    EXPECT_FLOAT_EQ(audioManager().targetMusicVolume(), AudioManager::FADED_MUSIC_VOLUME);
    const SkeletonAnimation& banner =
        *child(result.gameObject(), "Complete/Skeleton").getComponent<SkeletonAnimation>();
    // The banner plays its intro once and must have moved on to the idle animation within a
    // second.
    EXPECT_EQ(banner.currentAnimation(Result::SKELETON_TRACK), "intro");
    advance(1);
    EXPECT_EQ(banner.currentAnimation(Result::SKELETON_TRACK), "idle");
}

// One star mark with the animator state and the number of lit stars it should lead to. The name
// becomes part of the test's name, so it must be unique within its suite and hold only letters,
// digits and underscores; the same goes for the other case structs.
struct VictoryCase {
    const char* name;
    int32_t star;
    const char* state;
    int litStars;
};

// Adds only the parameter interface, since LevelResult already brings in the gtest base class.
// Deriving from TestWithParam as well would give the suite a second copy of that base.
class VictoryStarsTest : public LevelResult, public ::testing::WithParamInterface<VictoryCase> {};

TEST_P(VictoryStarsTest, TheVictoryPanelPlaysTheStateOfTheStarMark) {
    // The request count is cumulative, so it is read before the popup opens and the test checks
    // for a rise of exactly one.
    const int32_t goldBarRequests = popups().goldBarRequestCount();
    Result& result = openWin(3, GetParam().star, 60);
    advance(Result::SUMMARY_TIME + 0.05f);
    const GameObject& victory = child(result.gameObject(), "Victory");
    EXPECT_TRUE(victory.activeInHierarchy());
    EXPECT_FALSE(child(result.gameObject(), "Complete").activeSelf());
    EXPECT_EQ(victory.getComponent<Animator>()->currentState(), GetParam().state);
    // Gives the star animation time to light its stars. The buttons must still be hidden at this
    // point, as their own delay has not run out.
    advance(1.5f);
    int lit = 0;
    for (int star = 1; star <= 3; ++star) {
        // activeSelf() adds 0 or 1, so the sum is the number of lit stars. A mark of 0 plays the
        // one-star state and therefore also ends with one.
        lit += child(victory, "Star" + std::to_string(star) + "/Full").activeSelf();
    }
    EXPECT_EQ(lit, GetParam().litStars);
    EXPECT_FALSE(child(victory, "Buttons").activeSelf());
    EXPECT_EQ(popups().goldBarRequestCount(), goldBarRequests + 1);
}

INSTANTIATE_TEST_SUITE_P(Marks, VictoryStarsTest,
                         ::testing::Values(VictoryCase{"Three", 3, "Victory_3star", 3},
                                           VictoryCase{"Two", 2, "Victory_2star", 2},
                                           VictoryCase{"One", 1, "Victory_1star", 1},
                                           VictoryCase{"None", 0, "Victory_1star", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A win offers either the pair ClaimX2 and JustClaim or the single Continue button, so one flag
// describes all three.
struct ButtonCase {
    const char* name;
    bool rewardedReady;
    int32_t level;
    bool offersX2;
};

class ClaimButtons : public LevelResult, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ClaimButtons, DoubleGoldNeedsAVideoAndTheSecondLevel) {
    setRewardedReady(GetParam().rewardedReady);
    Result& result = openWin(GetParam().level, 3, 90);
    // Checks both sides of the moment the buttons go live: 0.1 s before it the popup refuses to
    // continue, and 0.1 s after it the popup accepts.
    advance(Result::SUMMARY_TIME + Result::BUTTONS_DELAY - 0.1f);
    EXPECT_FALSE(result.canContinue());
    advance(0.2f);
    EXPECT_TRUE(result.canContinue());
    EXPECT_EQ(shown(result, "ClaimX2"), GetParam().offersX2);
    EXPECT_EQ(shown(result, "JustClaim"), GetParam().offersX2);
    EXPECT_EQ(shown(result, "Continue"), !GetParam().offersX2);
}

INSTANTIATE_TEST_SUITE_P(Offers, ClaimButtons,
                         ::testing::Values(ButtonCase{"NoVideo", false, 5, false},
                                           ButtonCase{"FirstLevel", true, 1, false},
                                           ButtonCase{"SecondLevel", true, 2, true},
                                           ButtonCase{"FifthLevel", true, 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected split of a reward into coins. A reward of 33 over 15 coins gives 2 each with 3 left
// over, and the last coin carries the rest: 14 x 2 + 5 = 33. Doubled to 66 it is 14 x 4 + 10. A
// reward of 3 flies as just three coins of 1.
struct CoinCase {
    const char* name;
    int32_t starCount;
    bool doubled;
    size_t coins;
    int32_t each;
    int32_t last;
};

class CoinFlight : public LevelResult, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinFlight, TheRewardFliesAsCoinsThatAddUpToIt) {
    const CoinCase& c = GetParam();
    // Starting from 40 rather than 0 shows that the reward is added to the player's gold and does
    // not replace it. The relaunch lets the game pick the amount up.
    prefs->writeInt(keys::CURRENT_GOLD, 40);
    launchHome();
    addAds();
    setRewardedReady(true);
    Result& result = openWinAtButtons(5, c.starCount);
    const int32_t shownReward = result.rewardGold();
    if (c.doubled) {
        tap(button(result, "ClaimX2"));
        payVideo();
        frames(1);
        // Runs to the end of the label's count but stops short of the first coin, which leaves
        // about half a second later. That gap is why the gold can still be checked at 40.
        advance(Result::COUNT_TIME);
        const std::string doubled = std::to_string(2 * shownReward);
        EXPECT_EQ(goldLabel(result), "+" + doubled);
        EXPECT_EQ(gold(), 40) << "nothing lands while the label counts";
    } else {
        tap(button(result, "JustClaim"));
    }
    const std::vector<int32_t> coins = landedCoins(COIN_FLIGHT);
    ASSERT_EQ(coins.size(), c.coins);
    // The last coin is left out here because it also carries the remainder; it is checked on its
    // own below. Writing i + 1 on the left avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < coins.size(); ++i) EXPECT_EQ(coins[i], c.each) << "coin " << i;
    EXPECT_EQ(coins.back(), c.last);
    const int32_t paid = std::accumulate(coins.begin(), coins.end(), 0);
    EXPECT_EQ(paid, (c.doubled ? 2 : 1) * shownReward);
    EXPECT_EQ(gold(), 40 + paid);
    // The gold held by the running game and the gold in the preferences are checked separately,
    // since a reward that is shown but not saved would be lost at the next launch.
    EXPECT_EQ(savedGold(), 40 + paid);
    EXPECT_EQ(soundCount("coin_up"), c.coins);
    EXPECT_EQ(soundCount("coin_blast"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rewards, CoinFlight,
                         ::testing::Values(CoinCase{"ThreeGold", 95, false, 3, 1, 1},
                                           CoinCase{"ThirtyThreeGold", 1000, false, 15, 2, 5},
                                           CoinCase{"DoubledThirtyThree", 1000, true, 15, 4, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelResult, TheDoubledLabelCountsUpRatherThanJumping) {
    setRewardedReady(true);
    Result& result = openWinAtButtons(5, 1000);
    CountPulse& pulse = goldPulse(result);
    // The chest count switched it on; off again, so only the doubling can.
    pulse.setEnabled(false);
    tap(button(result, "ClaimX2"));
    payVideo();
    EXPECT_TRUE(pulse.enabled());
    std::vector<std::string> labels;
    // Frames since the video paid, when each thing first happened.
    std::optional<int> counted, counterGone, coinUp;
    // Steps one frame at a time and runs a second past the count, so that both the end of the
    // count and the first coin half a second later fall inside the loop.
    for (int frame = 1; frame * FRAME < Result::COUNT_TIME + 1; ++frame) {
        frames(1);
        // Stores a label only when it differs from the last one, so the size of the list is the
        // number of steps seen. A jump straight from +33 to +66 would leave two entries, far below
        // the ten that must be exceeded.
        if (labels.empty() || labels.back() != goldLabel(result))
            labels.push_back(goldLabel(result));
        if (!counted && goldLabel(result) == "+66") counted = frame;
        if (!counterGone && !result.gameObject().findChild("RewardX2")) counterGone = frame;
        if (!coinUp && soundCount("coin_up") > 0) coinUp = frame;
    }
    EXPECT_GT(labels.size(), 10u);
    EXPECT_EQ(labels.back(), "+66");
    EXPECT_TRUE(result.hasShownReward());
    ASSERT_TRUE(counted) << "the count never ended";
    ASSERT_TRUE(counterGone) << "the counter outlived the count by far";
    ASSERT_TRUE(coinUp) << "no coin flew";
    EXPECT_EQ(*counterGone, *counted) << "the counter goes with the count's end";
    // Both moments are rounded to whole frames, so their distance may be off by one frame; the
    // tolerance of one and a half frames allows that but not two.
    EXPECT_NEAR((*coinUp - *counted) * FRAME, 0.5f, 1.5f * FRAME)
        << "the coins fly half a second after the count";
}

TEST_F(LevelResult, LaterPressesAfterAClaimDoNothing) {
    setRewardedReady(true);
    Result& result = openWinAtButtons(5, 300);
    tap(button(result, "JustClaim"));
    tap(button(result, "JustClaim"));
    tap(button(result, "ClaimX2"));
    // The X2 tap must not even start a video once the plain claim is taken. The coins then add up
    // to 10, the plain reward for 300 stars, although JustClaim was tapped twice.
    EXPECT_EQ(rewardedShows(), 0);
    const std::vector<int32_t> coins = landedCoins(COIN_FLIGHT);
    EXPECT_EQ(std::accumulate(coins.begin(), coins.end(), 0), 10);
}

// A real video can report its reward after the player took the plain claim,
// or report it twice: the popup pays once and leaves once.
TEST_F(LevelResult, ARewardAfterThePlainClaimPaysNothingMore) {
    setRewardedReady(true);
    setInterReady(true);
    Result& result = openWinAtButtons(5, 300);
    tap(button(result, "ClaimX2"));
    ASSERT_EQ(rewardedShows(), 1);
    // The video is still running here, so the plain claim is taken first and the reward report
    // arrives after it.
    tap(button(result, "JustClaim"));
    payVideo();
    EXPECT_FALSE(result.hasShownReward());
    const std::vector<int32_t> coins = landedCoins(COIN_FLIGHT);
    EXPECT_EQ(std::accumulate(coins.begin(), coins.end(), 0), 10);
    EXPECT_FALSE(resultOpen());
    EXPECT_EQ(eventCount("h_ads_inter_call"), 1u) << "the finish step ran once";
}

TEST_F(LevelResult, TwoRewardReportsDoubleTheGoldOnce) {
    setRewardedReady(true);
    Result& result = openWinAtButtons(5, 300);
    tap(button(result, "ClaimX2"));
    payVideo();
    payVideo();
    const std::vector<int32_t> coins = landedCoins(COIN_FLIGHT);
    // 20 is the plain 10 doubled once. A second doubling or a second payout would give a larger
    // sum.
    EXPECT_EQ(std::accumulate(coins.begin(), coins.end(), 0), 20);
}

TEST_F(LevelResult, ButtonsAreDeadUntilTheyAppear) {
    Result& result = openWin(2, 3, 300);
    advance(Result::SUMMARY_TIME + 1);
    // Calls the handlers directly instead of tapping, so the popup's own guard is tested and not
    // merely the fact that the buttons are hidden.
    result.clickContinue();
    result.clickX2();
    // Waits as long as a real payout would take, so a claim wrongly accepted above would show up
    // as gold or as a closed popup.
    advance(COIN_FLIGHT);
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(openPopups().size(), 1u);
}

struct ConfirmCase {
    const char* name;
    int32_t level;
    bool asksFirst;
};

class DoubleGoldPress : public LevelResult, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(DoubleGoldPress, EarlyLevelsConfirmFirstLaterOnesStartTheVideo) {
    setRewardedReady(true);
    Result& result = openWinAtButtons(GetParam().level, 900);
    tap(button(result, "ClaimX2"));
    if (GetParam().asksFirst) {
        ASSERT_EQ(openPopups().size(), 2u);
        auto* confirm = dynamic_cast<PopupFreeGold*>(openPopups().back());
        ASSERT_NE(confirm, nullptr);
        EXPECT_TRUE(confirm->isX2());
        // The confirmation names the doubled amount: 900 stars give 30 gold, offered as 60.
        EXPECT_EQ(confirm->goldText->text, "60");
        // Opening the confirmation must not start the video; only its Video button does.
        EXPECT_EQ(rewardedShows(), 0);
        EXPECT_EQ(eventCount("show_confirm_x2gold"), 1u);
        tapOnPopup(*confirm, "Video");
    } else {
        EXPECT_EQ(openPopups().size(), 1u) << "no confirmation";
    }
    EXPECT_EQ(rewardedShows(), 1);
    // The confirmation popup and the confirm action each report it.
    EXPECT_EQ(eventCount("do_confirm_x2gold"), GetParam().asksFirst ? 2u : 1u);
    payVideo();
    advance(Result::COUNT_TIME + 0.1f);
    EXPECT_EQ(goldLabel(result), "+60");
    // Each path reports itself only.
    EXPECT_EQ(eventCount("show_confirm_x2gold"), GetParam().asksFirst ? 1u : 0u);
    EXPECT_EQ(eventCount("click_x2gold"), GetParam().asksFirst ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Levels, DoubleGoldPress,
                         ::testing::Values(ConfirmCase{"Two", 2, true},
                                           ConfirmCase{"Three", 3, true},
                                           ConfirmCase{"Four", 4, true},
                                           ConfirmCase{"Five", 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelResult, DecliningTheConfirmationLeavesTheClaimOpen) {
    setRewardedReady(true);
    Result& result = openWinAtButtons(3, 900);
    tap(button(result, "ClaimX2"));
    tapOnPopup(*openPopups().back(), "Close");
    // Gives the closed confirmation a frame to leave the list of open popups before they are
    // counted.
    frames(1);
    EXPECT_EQ(openPopups().size(), 1u);
    EXPECT_EQ(rewardedShows(), 0);
    tap(button(result, "JustClaim"));
    const std::vector<int32_t> coins = landedCoins(COIN_FLIGHT);
    EXPECT_EQ(std::accumulate(coins.begin(), coins.end(), 0), 30);
}

TEST_F(LevelResult, ACancelledVideoChangesNothing) {
    setRewardedReady(true);
    setInterReady(true);
    Result& result = openWinAtButtons(5, 900);
    tap(button(result, "ClaimX2"));
    ASSERT_EQ(rewardedShows(), 1);
    cancelVideo();
    // Long enough for coins to have landed had the cancelled video paid, so the unchanged gold
    // below means that nothing was sent.
    advance(COIN_FLIGHT);
    EXPECT_EQ(goldLabel(result), "+30");
    EXPECT_EQ(gold(), 0);
    EXPECT_FALSE(result.hasShownReward());
    EXPECT_TRUE(shown(result, "ClaimX2"));

    // The player may still try again or claim the plain reward.
    tap(button(result, "JustClaim"));
    const std::vector<int32_t> coins = landedCoins(COIN_FLIGHT);
    EXPECT_EQ(std::accumulate(coins.begin(), coins.end(), 0), 30);
    // The interstitial belongs to the plain claim made after the cancelled video; trying for the
    // double first does not spare the player from it.
    EXPECT_EQ(interShows(), 1);
}

// Whether an interstitial is expected depends on both level and claim: a plain claim brings one at
// level 4 but not at level 3, and a doubled claim brings none, as the player has already watched a
// video.
struct InterCase {
    const char* name;
    int32_t level;
    bool doubled;
    bool interstitial;
};

class LeavingAWin : public LevelResult, public ::testing::WithParamInterface<InterCase> {};

TEST_P(LeavingAWin, AnInterstitialFollowsAPlainClaimFromLevelFour) {
    setRewardedReady(true);
    setInterReady(true);
    Result& result = openWinAtButtons(GetParam().level, 300);
    if (GetParam().doubled) {
        tap(button(result, "ClaimX2"));
        // Up to and including this level the X2 button opens the confirmation first, so the video
        // has to be started from there. The doubled level 4 case takes this branch and level 6
        // skips it.
        if (GetParam().level <= PlayConfig::END_CONFIRM_X2_LEVEL) {
            tapOnPopup(*openPopups().back(), "Video");
        }
        payVideo();
    } else {
        tap(button(result, "JustClaim"));
    }
    advance(COIN_FLIGHT);
    EXPECT_FALSE(resultOpen());
    EXPECT_EQ(interShows(), GetParam().interstitial ? 1 : 0);
    EXPECT_EQ(eventCount("h_ads_inter_call"), GetParam().interstitial ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Claims, LeavingAWin,
                         ::testing::Values(InterCase{"PlainLevelThree", 3, false, false},
                                           InterCase{"PlainLevelFour", 4, false, true},
                                           InterCase{"DoubledLevelFour", 4, true, false},
                                           InterCase{"DoubledLevelSix", 6, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelResult, AfterLevelOneTheNextLevelStartsWithoutTheMap) {
    startLevelFromHome(1);
    Result& result = winTwoPairLevel();
    advance(TO_BUTTONS);
    tap(button(result, "Continue"));
    advance(COIN_FLIGHT);
    EXPECT_TRUE(openPopups().empty());
    EXPECT_FALSE(mapOpen());
    EXPECT_TRUE(onPlay());
    EXPECT_EQ(game.board->levelIndex, 2);
    // Six tiles belong to level 2; level 1 has only four, so this also shows that the board was
    // really rebuilt.
    EXPECT_EQ(tileCount(), 6);
    // Level 2 unlocks the first booster: its bar is back although the result hid it.
    EXPECT_TRUE(isShown(game.playUi->bottomButton));
    EXPECT_TRUE(isShown(game.playUi->changeButton));
    EXPECT_FALSE(isShown(popups().goldBar));
    EXPECT_FLOAT_EQ(audioManager().targetMusicVolume(), audioManager().musicVolume());
}

// The next level's record is gone or damaged: the log says why, and the player
// lands on the home screen with a notice instead of an empty play screen.
TEST_F(LevelResult, ANextLevelThatCannotBeLoadedLeadsHomeWithANotice) {
    const std::filesystem::path next = levelDir_ / "LevelString" / "Level_2.txt";
    // One pass removes the level 2 file and the other leaves JSON that breaks off in the middle of
    // an object. Both must end in the same way for the player.
    for (const char* damage : {"", "{\"R\":2,"}) {
        if (*damage) {
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before the game tries to read the file.
            std::ofstream(next) << damage;
        } else {
            std::filesystem::remove(next);
        }
        // Created anew in each pass, so a message logged in one pass cannot satisfy the check in
        // the next.
        LogCapture log;
        launchHome();
        startLevelFromHome(1);
        Result& result = winTwoPairLevel();
        advance(TO_BUTTONS);
        tap(button(result, "Continue"));
        advance(COIN_FLIGHT);
        EXPECT_TRUE(log.contains("Load failed LevelString/Level_2")) << damage;
        EXPECT_TRUE(onHome()) << damage;
        const NoticePopup& notice = onlyPopup<NoticePopup>();
        EXPECT_EQ(notice.message->text, "Level 2 cannot be loaded.");
        tapOnPopup(notice, "Ok");
        advance(0.5f);
        EXPECT_TRUE(openPopups().empty()) << damage;
        EXPECT_TRUE(onHome()) << damage;
    }
}

TEST_F(LevelResult, AfterLevelTwoTheMapOpens) {
    Result& result = openWinAtButtons(2);
    // No video is made ready in this test, so the win offers Continue instead of the two claim
    // buttons.
    tap(button(result, "Continue"));
    advance(COIN_FLIGHT);
    EXPECT_TRUE(mapOpen());
    EXPECT_FALSE(resultOpen());
}

TEST_F(LevelResult, ANoGoldRewardStillClosesSavesAndMovesOn) {
    prefs->writeInt(keys::CURRENT_GOLD, 25);
    launchHome();
    addAds();
    // 29 stars are one short of the first gold piece, so the reward is 0 and no coin flies whose
    // landing could close the popup.
    Result& result = openWinAtButtons(2, 29);
    EXPECT_EQ(goldLabel(result), "+0");
    // Overwrites the saved gold behind the game's back. The running game still holds 25, so
    // finding 25 in the preferences afterwards proves that the popup saved on its way out.
    prefs->writeInt(keys::CURRENT_GOLD, 0);
    tap(button(result, "Continue"));
    // The popup does not vanish with the tap; even without coins it stays for the usual delay
    // after landing.
    EXPECT_TRUE(resultOpen());
    advance(Result::LEAVE_AFTER_LANDING + 0.1f);
    EXPECT_FALSE(resultOpen());
    EXPECT_TRUE(mapOpen());
    EXPECT_EQ(savedGold(), 25);
    EXPECT_EQ(soundCount("coin_up"), 0u);
    EXPECT_FLOAT_EQ(audioManager().targetMusicVolume(), audioManager().musicVolume());
}

struct BestStarCase {
    const char* name;
    int32_t stored;
    int32_t star;
    int32_t kept;
};

class BestStars : public LevelResult, public ::testing::WithParamInterface<BestStarCase> {};

TEST_P(BestStars, OnlyABetterMarkReplacesTheSavedOne) {
    // Written after the launch, yet it counts, because the popup compares against the saved mark
    // when it opens.
    prefs->writeInt(keys::starMark(4), GetParam().stored);
    openWin(4, GetParam().star, 60);
    // The fallback of -1 is no valid mark, so a key that was lost would fail the test instead of
    // passing as a low score.
    EXPECT_EQ(prefs->readInt(keys::starMark(4), -1), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Replays, BestStars,
                         ::testing::Values(BestStarCase{"Fewer", 3, 1, 3},
                                           BestStarCase{"Same", 2, 2, 2},
                                           BestStarCase{"More", 1, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelResult, TheSeventhWinCountsTheChestBarUpToSevenEighths) {
    prefs->writeInt(keys::CHEST_COLLECT, 6);
    Result& result = openWin(3, 3, 60);
    // The new count is saved as soon as the popup opens, before the bar has begun to move, so
    // leaving during the summary would not lose the win.
    EXPECT_EQ(prefs->readInt(keys::CHEST_COLLECT, -1), 7);
    const CountPulse& pulse = goldPulse(result);
    std::vector<std::string> counts = {result.chestCollectText->text};
    // Frames since showData, openWin's one included, when each thing first happened.
    std::optional<int> barMoved, pulsing, counted, counterGone;
    // Starts at 2 because openWin has already played the first frame; starting at 1 would shift
    // each measured time by a frame.
    for (int frame = 2; frame * FRAME < Result::SUMMARY_TIME + 0.2f; ++frame) {
        frames(1);
        const std::string& text = result.chestCollectText->text;
        if (counts.back() != text) counts.push_back(text);
        if (!barMoved && result.chestCollectProgress->fillAmount > 0) barMoved = frame;
        if (!pulsing && pulse.enabled()) pulsing = frame;
        if (!counted && text == "7/8") counted = frame;
        if (counted && !counterGone && !result.gameObject().findChild("boxRun")) {
            counterGone = frame;
        }
    }
    // The label counts up from 0/8 and not from the 6 saved before this win, and it must show each
    // step once and in order.
    EXPECT_EQ(counts,
              (std::vector<std::string>{"0/8", "1/8", "2/8", "3/8", "4/8", "5/8", "6/8", "7/8"}));
    EXPECT_FLOAT_EQ(result.chestCollectProgress->fillAmount, 7.0f / 8);
    ASSERT_TRUE(barMoved && pulsing && counted) << "the count never started or ended";
    ASSERT_TRUE(counterGone) << "the counter outlived the summary";
    // The count starts 0.86 s in: the gold pulses from the first frame there,
    // the bar leaves 0 a frame later.
    EXPECT_GE(*pulsing * FRAME, 0.86f);
    EXPECT_LT(*pulsing * FRAME, 0.86f + FRAME);
    EXPECT_GE(*barMoved * FRAME, 0.86f);
    EXPECT_LE(*barMoved * FRAME, 0.86f + 2 * FRAME);
    EXPECT_NEAR((*counterGone - *counted) * FRAME, 1, 1.5f * FRAME)
        << "the counter goes a second after the count";
    EXPECT_FALSE(result.chestCollected());
    advance(0.5f);
    EXPECT_EQ(openPopups().size(), 1u) << "no chest before the eighth win";
}

// The bar reads full on the win that fills it; the saved count starts the next chest.
TEST_F(LevelResult, TheEighthWinFillsTheBarThenOpensTheChestAfterTheSummary) {
    prefs->writeInt(keys::CHEST_COLLECT, 7);
    Result& result = openWin(3, 3, 60);
    // The saved count wraps from 7 to 0 at once, while the bar goes on to show 8/8. The popup
    // therefore has to remember by itself that a chest was earned, which chestCollected() reports.
    EXPECT_EQ(prefs->readInt(keys::CHEST_COLLECT, -1), 0);
    EXPECT_TRUE(result.chestCollected());
    advance(Result::SUMMARY_TIME - 0.1f);
    EXPECT_EQ(result.chestCollectText->text, "8/8");
    EXPECT_FLOAT_EQ(result.chestCollectProgress->fillAmount, 1);
    EXPECT_EQ(openPopups().size(), 1u);
    // Together with the wait above this ends just after the summary. The chest now lies on top,
    // and the victory panel must not have appeared beneath it.
    advance(0.15f);
    ASSERT_EQ(openPopups().size(), 2u);
    EXPECT_NE(dynamic_cast<ChestRewardPopup*>(openPopups().back()), nullptr);
    EXPECT_EQ(prefs->readInt(keys::CHEST_OPEN_COUNT, -1), 1);
    EXPECT_FALSE(child(result.gameObject(), "Victory").activeSelf());
}

TEST_F(LevelResult, ABrokenSavedChestCountReadsAsAFreshChest) {
    prefs->writeInt(keys::CHEST_COLLECT, -40);
    Result& result = openWin(3, 3, 60);
    advance(Result::SUMMARY_TIME - 0.1f);
    // A count of -40 is taken as 0, and this win then makes it 1.
    EXPECT_EQ(result.chestCollectText->text, "1/8");
    EXPECT_EQ(prefs->readInt(keys::CHEST_COLLECT, -1), 1);
}

// ---- The failed panel ----

struct FailedCase {
    const char* name;
    int32_t level;
    const char* button;
    bool interstitial;
};

class FailedPanel : public LevelResult, public ::testing::WithParamInterface<FailedCase> {};

TEST_P(FailedPanel, ReplayAndMapLeaveThePopupBehindAnInterstitialFromLevelFour) {
    const FailedCase& c = GetParam();
    // The board runs level 1 whatever level the case names. The level handed to the popup decides
    // about the interstitial, while Replay restarts the level on the board, hence index 1 and four
    // tiles below.
    startLevelFromHome(1);
    setInterReady(true);
    popups().showLevelFailed(c.level);
    frames(1);
    Result& result = onlyPopup<Result>();
    EXPECT_TRUE(child(result.gameObject(), "Failed").activeSelf());
    EXPECT_FALSE(child(result.gameObject(), "Complete").activeSelf());
    EXPECT_FALSE(child(result.gameObject(), "Victory").activeSelf());
    EXPECT_FALSE(child(result.gameObject(), "Reward").activeSelf());
    EXPECT_EQ(child(result.gameObject(), "Failed/Skeleton")
                  .getComponent<SkeletonAnimation>()
                  ->currentAnimation(Result::SKELETON_TRACK),
              "intro");

    tap(child(result.gameObject(), "Failed/" + std::string(c.button)));
    frames(1);
    EXPECT_FALSE(resultOpen());
    EXPECT_EQ(interShows(), c.interstitial ? 1 : 0);
    if (std::string(c.button) == "Replay") {
        EXPECT_FALSE(mapOpen());
        EXPECT_TRUE(onPlay());
        EXPECT_EQ(game.board->levelIndex, 1);
        EXPECT_EQ(tileCount(), 4);
        EXPECT_TRUE(isShown(game.playUi->bottomButton));
        // After a replay the music target is still the faded volume, unlike after a win, where
        // moving on brings back the full volume.
        EXPECT_FLOAT_EQ(audioManager().targetMusicVolume(), AudioManager::FADED_MUSIC_VOLUME);
    } else {
        EXPECT_TRUE(mapOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, FailedPanel,
                         ::testing::Values(FailedCase{"ReplayLevelThree", 3, "Replay", false},
                                           FailedCase{"ReplayLevelFour", 4, "Replay", true},
                                           FailedCase{"MapLevelThree", 3, "Map", false},
                                           FailedCase{"MapLevelSeven", 7, "Map", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelResult, ALostLevelOpensTheFailedPanelSayingWhy) {
    startLevelFromHome(1);
    tap(game.board->map.at(0, 0)->gameObject());
    // One tile is picked but no pair is made, so the clock runs out. The extra 2.5 s cover the
    // pause between the loss and the failed panel.
    advance(LEVEL_DURATION + 2.5f);
    Result& result = onlyPopup<Result>();
    EXPECT_EQ(result.currentLevel(), 1);
    EXPECT_TRUE(child(result.gameObject(), "Failed").activeSelf());
    EXPECT_EQ(result.failedCauseText->text, "Time's up");
}

TEST_F(LevelResult, ABombThatGoesOffSaysSoOnTheFailedPanel) {
    startLevelFromHome(1);
    Piece* bombed = game.board->map.at(0, 0);
    ASSERT_NE(bombed, nullptr);
    bombed->showBomb(1.0f);
    // The bomb goes off after 1 s, so 1.5 s leaves some slack before the same 2.5 s wait for the
    // panel.
    advance(1.5f + 2.5f);
    Result& result = onlyPopup<Result>();
    EXPECT_TRUE(child(result.gameObject(), "Failed").activeSelf());
    EXPECT_EQ(result.failedCauseText->text, "The bomb went off");
}

// The loss is said over the board in the frame it happens; the failed panel
// still comes when it always has, and the next level starts without the words.
TEST_F(LevelResult, ALossIsSaidOverTheBoardAtOnceAndThePanelFollows) {
    struct Loss {
        const char* text;
        float lostAt;  // seconds after the level's start
        // Sets up the loss once the level has started. It takes the scene as an argument because
        // the board to arm belongs to the level that was just launched; running out of time needs
        // no setup.
        std::function<void(GameScene&)> arm;
    };
    const std::vector<Loss> losses = {
        {"Time's up", LEVEL_DURATION, [](GameScene&) {}},
        {"The bomb went off", 1.0f, [](GameScene& g) { g.board->map.at(0, 0)->showBomb(1.0f); }},
    };
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.text);
        startLevelFromHome(1);
        loss.arm(game);
        // Fetched again for each loss, since starting from home relaunches the scene. The
        // reference stays in use after the replay below, which keeps the same play screen.
        const GameObject& banner = *game.playUi->lossBanner.get();
        float played = 0;
        // Stops at the first frame that shows the banner, or a second after it was due, so a
        // banner that never comes fails the assertion below instead of looping forever.
        while (!banner.activeSelf() && played < loss.lostAt + 1) {
            frames(1);
            played += FRAME;
        }
        ASSERT_TRUE(banner.activeInHierarchy()) << "nothing said over the board";
        EXPECT_EQ(game.board->outcome, LevelOutcome::Lost);
        EXPECT_NEAR(played, loss.lostAt, 3 * FRAME) << "said late";
        EXPECT_EQ(game.playUi->lossBannerText->text, loss.text);
        EXPECT_TRUE(openPopups().empty()) << "the panel came early";
        advance(2.5f);
        Result& result = onlyPopup<Result>();
        EXPECT_EQ(result.failedCauseText->text, loss.text);
        tap(child(result.gameObject(), "Failed/Replay"));
        // Lets the replayed level get going. The outcome must be back to Playing and the banner
        // hidden, or the old loss would hang over the new attempt.
        advance(1.0f);
        EXPECT_EQ(game.board->outcome, LevelOutcome::Playing);
        EXPECT_FALSE(banner.activeSelf()) << "the words outlived their level";
    }
}

}  // namespace
}  // namespace tess::flow_test
