/*
 * Runs the play screen inside a whole play scene and checks what the player sees and what gets
 * saved, played or reported. Tests that concern the screen alone hand it a level through
 * setBoardData, while those that need a running game start the level on the board and step the
 * clock. Saved values are read by a newly built screen, so a test that seeds them writes the store
 * first and then launches the scene again. That replaces the screen, which is why ui() looks it up
 * on every call.
 */
#include "ui/play_ui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "play_rig.h"
#include "ui/popup.h"

namespace tess {
namespace {

using play_test::levelWithTiles;
using play_test::PlayRig;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Adds nothing to Popup, so an open pause popup affects the tests only by being open.
class PlainPopup : public Popup {};

class PlayUITest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.launchPlay();
        rig.popups().templatePause = [](GameObject& root) { root.addComponent<PlainPopup>(); };
    }
    PlayUI& ui() const { return *rig.ui; }
    // An empty reference counts as hidden. The object's own flag is read, so the result says
    // nothing about its parents.
    bool isShown(const ObjectRef& object) const { return object && object->activeSelf(); }
    // The path must name an existing child, because the result is dereferenced without a check.
    const GameObject& child(std::string_view path) const {
        return *ui().gameObject().findChild(path);
    }
    // Counts exact name matches. The two iterators come from separate calls, so events() has to
    // refer to the same container both times.
    size_t eventCount(const std::string& name) const {
        return static_cast<size_t>(std::count(rig.events().begin(), rig.events().end(), name));
    }

    PlayRig rig;
};

// ---- Star bar ----

struct StarBarCase {
    const char* name;
    int32_t rows, cols;
    // Row by row cell values. Here -3 is an empty cell and -1 a rocket, which counts towards the
    // pairs like a tile.
    std::vector<int32_t> pieces;
    // Star counts that light the first, second and third mark. The third is also the full length
    // of the bar.
    std::array<int32_t, 3> thresholds;
};

class StarBarTest : public PlayUITest, public ::testing::WithParamInterface<StarBarCase> {};

TEST_P(StarBarTest, TheFullBarIsTwentyAPairAndTheMarksSitAtItsFixedShares) {
    const StarBarCase& c = GetParam();
    BoardJson level;
    level.index = 3;
    level.R = c.rows;
    level.C = c.cols;
    level.pieces = c.pieces;
    ui().setBoardData(level);
    EXPECT_EQ(ui().starListValue(), c.thresholds);
    EXPECT_EQ(ui().maxValueStar(), c.thresholds[2]);
    EXPECT_EQ(ui().getStarCount(), 0);
    EXPECT_EQ(ui().getStarMark(), 0);
    EXPECT_FLOAT_EQ(ui().starProgress->fillAmount, 0);
    for (const ObjectRef& star : ui().starList) EXPECT_FALSE(isShown(star));
}

// The full bar is the number of filled cells halved, rounded down, times 20: seven tiles give 3
// pairs and 60. The lower marks fit shares of 0.625 and 0.8125 rounded down, so 60 gives 37.5 cut
// to 37 and 48.75 cut to 48. In the last case the grid has two cells, so the two extra values are
// left out and one pair gives 20.
INSTANTIATE_TEST_SUITE_P(
    Levels, StarBarTest,
    ::testing::Values(
        StarBarCase{"TenTiles", 2, 5, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}, {62, 81, 100}},
        StarBarCase{"SevenTilesMakeThreePairs", 3, 3, {0, 0, 1, 1, 2, 2, 3, -3, -3}, {37, 48, 60}},
        StarBarCase{"RocketsCountEmptiesDoNot", 2, 3, {-1, -1, 0, 0, -3, -3}, {25, 32, 40}},
        StarBarCase{"ValuesPastTheGridAreIgnored", 1, 2, {5, 5, 6, 6}, {12, 16, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayUITest, MarksLightAsTheCountReachesEachThresholdAndStayLit) {
    ui().resetStarValue(62, 81, 100);
    struct Step {
        int32_t add;
        int32_t count;
        int32_t mark;
        float fill;
    };
    // The steps build on one another, so their order matters. Each threshold is approached to one
    // star below and then met exactly: 61 lights nothing, 62 lights the first mark. In the last
    // step the count still rises to 140 while the fill stays at 1.
    const std::vector<Step> steps = {
        {61, 61, 0, 0.61f}, {1, 62, 1, 0.62f},  {18, 80, 1, 0.80f},
        {1, 81, 2, 0.81f},  {19, 100, 3, 1.0f}, {40, 140, 3, 1.0f},  // the bar never overfills
    };
    for (const Step& s : steps) {
        ui().onAddStar(s.add);
        EXPECT_EQ(ui().getStarCount(), s.count);
        EXPECT_EQ(ui().getStarMark(), s.mark) << "at " << s.count;
        EXPECT_FLOAT_EQ(ui().starProgress->fillAmount, s.fill) << "at " << s.count;
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(isShown(ui().starList[i]), i < s.mark);
    }
}

// A count of 0 already reaches a threshold of 0, so the reset itself has to light the mark without
// any star being added.
TEST_F(PlayUITest, AThresholdOfZeroLightsItsMarkAtOnce) {
    ui().resetStarValue(0, 5, 10);
    EXPECT_EQ(ui().getStarCount(), 0);
    EXPECT_EQ(ui().getStarMark(), 1);
    EXPECT_TRUE(isShown(ui().starList[0]));
}

TEST_F(PlayUITest, ABoardWithoutPairsHasAFullBarWithEveryMark) {
    // One tile makes no pair, so the maximum is 0. The fill cannot be count divided by maximum
    // here and has to be full by rule.
    ui().setBoardData(levelWithTiles(3, 1, 3, 1, 0));
    EXPECT_EQ(ui().maxValueStar(), 0);
    EXPECT_EQ(ui().getStarMark(), 3);
    EXPECT_FLOAT_EQ(ui().starProgress->fillAmount, 1);
}

TEST_F(PlayUITest, AStarLandsOnTheBarsTipWhichMovesFromTheStartToTheThirdMark) {
    ui().resetStarValue(62, 81, 100);
    const Vec3 start = ui().starAnchorStart->worldPosition();
    const Vec3 end = ui().starList[2]->worldPosition();
    // The two ends must lie well apart, or the position checks below would pass for any point on
    // the bar.
    ASSERT_GT(end.x - start.x, 1.0f);
    const auto expectNear = [](Vec3 actual, Vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    };
    // The landing point follows the stars already counted, not the 3 on their way, so an empty bar
    // gives its start.
    expectNear(ui().onPreAddStar(3), start);
    ui().onAddStar(50);  // currentStar 50 of 100
    expectNear(ui().onPreAddStar(3), start + (end - start) * 0.5f);
    // The count is now 150 of 100, and the landing point must stop at the third mark instead of
    // running past it.
    ui().onAddStar(100);
    expectNear(ui().onPreAddStar(3), end);
}

// ---- Timer ----

struct TimerTextCase {
    const char* name;
    float duration;
    const char* text;
};

class TimerTextTest : public PlayUITest, public ::testing::WithParamInterface<TimerTextCase> {};

TEST_P(TimerTextTest, TheTimerShowsWholeMinutesAndSecondsLeft) {
    ui().setBoardData(levelWithTiles(3, 2, 2, 4, GetParam().duration));
    // One frame takes 0.1 s off, and the label then drops the fraction: 60 becomes 59.9 and reads
    // 00:59.
    rig.step(0.1f);
    EXPECT_EQ(ui().timeText->text, GetParam().text);
}

// The durations sit on either side of a change in the text: 600 leaves 599.9 s and reads 09:59,
// while 600.5 leaves 600.4 s and reads 10:00. Minutes do not roll over into hours, so 3725.4 s
// reads 62:05.
INSTANTIATE_TEST_SUITE_P(Durations, TimerTextTest,
                         ::testing::Values(TimerTextCase{"UnderAMinute", 60.0f, "00:59"},
                                           TimerTextCase{"UnderASecond", 0.5f, "00:00"},
                                           TimerTextCase{"TwoMinutesFive", 125.5f, "02:05"},
                                           TimerTextCase{"JustUnderTen", 600.0f, "09:59"},
                                           TimerTextCase{"TenMinutes", 600.5f, "10:00"},
                                           TimerTextCase{"OverAnHour", 3725.5f, "62:05"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TimeOutCase {
    const char* name;
    float duration;
};

class TimeOutTest : public PlayUITest, public ::testing::WithParamInterface<TimeOutCase> {};

// With frames of 0.25 s, the fourth frame is the first to leave no time above 0.
TEST_P(TimeOutTest, TheLevelIsLostOnceOnTheFirstFrameThatLeavesNoTime) {
    rig.board().playLevel(levelWithTiles(3, 2, 2, 4, GetParam().duration));
    rig.steps(3, 0.25f);
    EXPECT_EQ(eventCount("first_fail_play_3"), 0u);
    rig.step(0.25f);
    EXPECT_EQ(eventCount("first_fail_play_3"), 1u);
    EXPECT_EQ(ui().timeText->text, "00:00");
    // Five more seconds at zero must not report the loss again, under either the first-fail or the
    // repeat-fail name.
    rig.steps(20, 0.25f);
    EXPECT_EQ(eventCount("first_fail_play_3"), 1u);
    EXPECT_THAT(rig.events(), Not(Contains("re_fail_play_3")));
    EXPECT_EQ(rig.popups().lastLevelFailed(), 3);
}

// After three frames 0.9 s has 0.15 s left and 1.0 s has 0.25 s. The fourth frame takes the first
// below zero and the second exactly to zero, so zero itself must count as time up.
INSTANTIATE_TEST_SUITE_P(Durations, TimeOutTest,
                         ::testing::Values(TimeOutCase{"EndsBelowZero", 0.9f},
                                           TimeOutCase{"EndsExactlyOnZero", 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayUITest, TheTimerStandsStillWhileAnyPopupIsOpen) {
    rig.board().playLevel(levelWithTiles(3, 2, 2, 4, 2.0f));
    rig.step(0.5f);
    // Two popups are opened so that closing one still leaves the timer blocked. A simple on/off
    // flag cleared by the first close would fail this test.
    rig.popups().showPause();
    rig.popups().showPause();
    rig.steps(10, 0.5f);
    EXPECT_FLOAT_EQ(ui().currentTimeSecond(), 1.5f);

    rig.popups().listPopup()[0]->hide();
    rig.steps(10, 0.5f);
    EXPECT_FLOAT_EQ(ui().currentTimeSecond(), 1.5f);
    EXPECT_EQ(eventCount("first_fail_play_3"), 0u);

    // Index 0 is used again because the popup hidden earlier has left the list, which makes the
    // remaining one first.
    rig.popups().listPopup()[0]->hide();
    rig.step(0.5f);
    EXPECT_FLOAT_EQ(ui().currentTimeSecond(), 1.0f);
    // From 1.0 s, the second of these frames reaches zero and the third checks that the loss is
    // not repeated.
    rig.steps(3, 0.5f);
    EXPECT_EQ(eventCount("first_fail_play_3"), 1u);
}

TEST_F(PlayUITest, TheLastTenSecondsTurnTheTimerRedAndTickEachSecond) {
    rig.board().playLevel(levelWithTiles(3, 2, 2, 4, 12.0f));
    // This reference is kept for the whole test, so the second level below is checked on the same
    // label.
    const TextLabel& text = *ui().timeText.get();
    const Color plain = text.color;
    // Takes a fresh copy of the recording on each call, so every check sees the ticks played up to
    // that moment.
    const auto ticks = [&] {
        const std::vector<std::string> played = rig.effectsPlayed();
        return std::count(played.begin(), played.end(), "timer_tick");
    };
    rig.steps(19, 0.1f);  // 10.1 s left: 00:10 still reads plainly
    EXPECT_EQ(text.text, "00:10");
    EXPECT_EQ(text.color, plain);
    EXPECT_EQ(ticks(), 0);
    rig.steps(2, 0.1f);  // 9.9 s left
    EXPECT_EQ(text.text, "00:09");
    EXPECT_EQ(text.color, PlayUI::WARNING_COLOR);
    EXPECT_EQ(ticks(), 1);
    EXPECT_GT(text.gameObject().localScale().x, 1.1f);  // swells on the tick
    // Half a second after the swell the scale must be back to 1, well before the next tick is due.
    rig.steps(5, 0.1f);
    EXPECT_FLOAT_EQ(text.gameObject().localScale().x, 1.0f);  // and settles
    // These frames bring the total to 121, or 12.1 s against a limit of 12 s. The seconds 9 down
    // to 0 tick once each, which makes 10.
    rig.steps(95, 0.1f);  // past 0: one tick a second down to 00:00, then lost
    EXPECT_EQ(ticks(), 10);
    EXPECT_EQ(rig.board().lossCause, LossCause::TimeUp);

    // A new level has to undo the warning colour and any swelling left by the one that ran out.
    rig.board().playLevel(levelWithTiles(4, 2, 2, 4, 30.0f));
    rig.step(0.1f);
    EXPECT_EQ(text.color, plain);
    EXPECT_FLOAT_EQ(text.gameObject().localScale().x, 1.0f);
}

TEST_F(PlayUITest, ALevelWithoutATimeLimitHidesTheTimerAndIsNeverLostOnTime) {
    rig.board().playLevel(levelWithTiles(3, 2, 2, 4, 0.0f));
    // A duration of 0 means no limit. Read as a time already used up, it would lose the level on
    // the first frame.
    rig.steps(100, 1.0f);
    EXPECT_FALSE(child("Top/Time").activeSelf());
    EXPECT_TRUE(child("Top").activeSelf());
    EXPECT_EQ(eventCount("first_fail_play_3"), 0u);
}

TEST_F(PlayUITest, AnUnlimitedTimeChargeLastsOneLevelStart) {
    // The charge is stored before the relaunch so that the new screen starts with it.
    rig.prefs->writeInt("currentUnlimitTime", 1);
    rig.launchPlay();
    rig.board().playLevel(levelWithTiles(3, 2, 2, 4, 5.0f));
    // Ten seconds pass against a limit of five, so the level would be lost without the charge.
    rig.steps(20, 0.5f);
    EXPECT_TRUE(ui().isUnlimitTime());
    EXPECT_EQ(ui().timeText->text, "--:--");
    // The charge is taken when the level starts, so the store already holds 0 while the level
    // still runs without a limit.
    EXPECT_EQ(rig.prefs->readInt("currentUnlimitTime"), 0);
    EXPECT_EQ(eventCount("first_fail_play_3"), 0u);

    // With no charge left the limit applies again: 5 s less one frame of 0.5 s leaves 4.5 s, shown
    // as 00:04.
    rig.board().playLevel(levelWithTiles(3, 2, 2, 4, 5.0f));
    rig.step(0.5f);
    EXPECT_FALSE(ui().isUnlimitTime());
    EXPECT_EQ(ui().timeText->text, "00:04");
}

TEST_F(PlayUITest, EveryLevelStartSpendsACharge) {
    rig.prefs->writeInt("currentUnlimitTime", 2);
    rig.launchPlay();
    rig.step();
    // The charge goes from 2 to 1 even though this level has no countdown for it to stop.
    ui().setBoardData(levelWithTiles(3, 2, 2, 4, 0.0f));  // no time limit to save
    EXPECT_EQ(ui().currentUnlimitTime(), 1);
    ui().setBoardData(levelWithTiles(3, 2, 2, 4, 30.0f));  // the same level again
    EXPECT_EQ(rig.prefs->readInt("currentUnlimitTime"), 0);
    // A gain is written to the store at once, without waiting for a frame or a level start.
    ui().addUnlimitTime(1);
    EXPECT_EQ(rig.prefs->readInt("currentUnlimitTime"), 1);
}

// ---- Level start ----

struct BoosterLevelCase {
    int32_t level;
    bool change, search, swap, defuse;
};

class BoosterLevelTest : public PlayUITest,
                         public ::testing::WithParamInterface<BoosterLevelCase> {};

TEST_P(BoosterLevelTest, EachBoosterAppearsFromItsLevelWithItsLockShownUntilThen) {
    const BoosterLevelCase& c = GetParam();
    ui().setBoardData(levelWithTiles(c.level, 2, 2, 4, 0));
    // Pairs each button with its lock, since exactly one of the two has to be visible at any
    // level.
    const std::array<std::array<const ObjectRef*, 2>, 4> pairs = {{
        {&ui().changeButton, &ui().changeLock},
        {&ui().searchButton, &ui().searchLock},
        {&ui().swapButton, &ui().swapLock},
        {&ui().defuseButton, &ui().defuseLock},
    }};
    const std::array<bool, 4> shown = {c.change, c.search, c.swap, c.defuse};
    for (size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(isShown(*pairs[i][0]), shown[i]) << "booster " << i;
        EXPECT_EQ(isShown(*pairs[i][1]), !shown[i]) << "lock " << i;
    }
}

// The first levels are 2 for change, 5 for search, 8 for swap and 20 for defuse. Levels 1, 4 and
// 19 are the last ones before an unlock, so a boundary that is off by one would show there.
INSTANTIATE_TEST_SUITE_P(Levels, BoosterLevelTest,
                         ::testing::Values(BoosterLevelCase{1, false, false, false, false},
                                           BoosterLevelCase{2, true, false, false, false},
                                           BoosterLevelCase{4, true, false, false, false},
                                           BoosterLevelCase{5, true, true, false, false},
                                           BoosterLevelCase{8, true, true, true, false},
                                           BoosterLevelCase{19, true, true, true, false},
                                           BoosterLevelCase{20, true, true, true, true}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// Boosters earned before their first level (a new player's daily reward)
// show as a count on the lock; a lock with none offers nothing to buy.
TEST_F(PlayUITest, ALockedBoosterShowsTheCountHeldOnItsLock) {
    // Pointers to members let one loop run the same checks on all four boosters.
    struct Locked {
        const char* name;
        void (PlayUI::*add)(int32_t);
        int32_t (PlayUI::*count)() const;
        ComponentRef<TextLabel> PlayUI::*lockCount;
    };
    const std::array<Locked, 4> boosters = {{
        {"change", &PlayUI::addChangeCount, &PlayUI::changeCount, &PlayUI::changeLockCountText},
        {"search", &PlayUI::addSearchCount, &PlayUI::searchCount, &PlayUI::searchLockCountText},
        {"swap", &PlayUI::addSwapCount, &PlayUI::swapCount, &PlayUI::swapLockCountText},
        {"defuse", &PlayUI::addDefuseCount, &PlayUI::defuseCount, &PlayUI::defuseLockCountText},
    }};
    ui().setBoardData(levelWithTiles(1, 2, 2, 4, 0));  // every booster still locked
    for (const Locked& booster : boosters) {
        // Adding the negative of the current count brings it to 0 whatever a new player starts
        // with. The badge must then vanish, and come back with the next gain.
        SCOPED_TRACE(booster.name);
        (ui().*booster.add)(-(ui().*booster.count)());
        const TextLabel& text = *(ui().*booster.lockCount).get();
        EXPECT_FALSE(text.gameObject().activeSelf()) << "a badge on a lock with none";
        (ui().*booster.add)(3);
        EXPECT_TRUE(text.gameObject().activeSelf()) << "the gain does not show";
        EXPECT_EQ(text.text, "3");
    }
}

TEST_F(PlayUITest, ALevelStartNamesTheLevelAndReleasesTheGoldBar) {
    rig.step();
    rig.popups().requestShowGoldBar();
    rig.popups().requestShowGoldBar();
    // Two requests are pending and a level start gives back one of them. The other must stay, as
    // clearing them all would drop a request made elsewhere.
    ui().setBoardData(levelWithTiles(7, 2, 2, 4, 0));
    EXPECT_EQ(ui().levelName->text, "Level 7");
    EXPECT_EQ(rig.popups().goldBarRequestCount(), 1);
}

// ---- Boosters ----

TEST_F(PlayUITest, AFreshStoreShowsTheNewPlayersBoosters) {
    rig.step();
    EXPECT_EQ(ui().searchCountText->text, "2");
    EXPECT_EQ(ui().swapCountText->text, "2");
    EXPECT_EQ(ui().changeCountText->text, "3");
    EXPECT_EQ(ui().defuseCountText->text, "2");
}

struct CountLabelCase {
    const char* name;
    int32_t saved;
    const char* text;
    float fontSize;
};

class CountLabelTest : public PlayUITest, public ::testing::WithParamInterface<CountLabelCase> {};

TEST_P(CountLabelTest, ALabelShowsTheCountOrAPlusWhenNoneIsLeft) {
    // The swap booster stands in for the others here. Its count is stored before the relaunch so
    // that the new label is built from it.
    rig.prefs->writeInt("booster_swap_count", GetParam().saved);
    rig.launchPlay();
    rig.step();
    EXPECT_EQ(ui().swapCountText->text, GetParam().text);
    EXPECT_FLOAT_EQ(ui().swapCountText->fontSize, GetParam().fontSize);
}

// Zero and negative counts look alike. The plus is set at size 90 and digits at 44, so the size
// has to change together with the text.
INSTANTIATE_TEST_SUITE_P(Counts, CountLabelTest,
                         ::testing::Values(CountLabelCase{"None", 0, "+", 90},
                                           CountLabelCase{"Negative", -2, "+", 90},
                                           CountLabelCase{"One", 1, "1", 44},
                                           CountLabelCase{"Twelve", 12, "12", 44}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoosterCase {
    const char* name;
    // A pointer to member rather than to an object, because the relaunch in each test builds a new
    // screen with new buttons.
    ObjectRef PlayUI::*button;
    const char* key;
    // The number the popup manager must receive as the item to buy. It is not the position of the
    // case in the list.
    int32_t itemType;
    const char* event;
    const char* sound;
};

class BoosterPressTest : public PlayUITest, public ::testing::WithParamInterface<BoosterCase> {
  protected:
    // The order matters: the count is stored before the launch that reads it, and the level starts
    // before the press. Level 20 is used because all the boosters are unlocked there.
    void startLevelWithCount(int32_t count) {
        rig.prefs->writeInt(GetParam().key, count);
        rig.launchPlay();
        rig.board().playLevel(levelWithTiles(20, 2, 4, 8, 0));
        rig.step();
    }
    // Sends a real tap to the button's position instead of calling its handler, so the button must
    // be visible and reachable.
    void press() { rig.tap(*(ui().*GetParam().button).get()); }
};

TEST_P(BoosterPressTest, APressWithNoneLeftAsksForThePurchaseAndChangesNothingElse) {
    startLevelWithCount(0);
    // Launching and starting the level may log events of their own, so the press is measured
    // against this count.
    const size_t eventsBefore = rig.events().size();
    press();
    EXPECT_EQ(rig.popups().lastBuyItem(), GetParam().itemType);
    EXPECT_EQ(rig.prefs->readInt(GetParam().key), 0);
    EXPECT_EQ(rig.events().size(), eventsBefore);
    EXPECT_THAT(rig.effectsPlayed(), Not(Contains(GetParam().sound)));
}

TEST_P(BoosterPressTest, APressSpendsOneBoosterOnTheBoard) {
    startLevelWithCount(3);
    press();
    EXPECT_EQ(rig.prefs->readInt(GetParam().key), 2);
    EXPECT_EQ(eventCount(GetParam().event), 1u);
    EXPECT_THAT(rig.effectsPlayed(), Contains(GetParam().sound));
    // A press that spends a booster must not ask for a purchase as well.
    EXPECT_FALSE(rig.popups().lastBuyItem().has_value());
}

// Defuse is left out because the level built for these tests holds no bombs, so a press could not
// spend one. It has its own tests below.
INSTANTIATE_TEST_SUITE_P(
    Boosters, BoosterPressTest,
    ::testing::Values(BoosterCase{"Search", &PlayUI::searchButton, "booster_search_count", 3,
                                  "booster_search", "suggest_items"},
                      BoosterCase{"Swap", &PlayUI::swapButton, "booster_swap_count", 2,
                                  "booster_swap", "swap_items"},
                      BoosterCase{"Change", &PlayUI::changeButton, "booster_change_count", 1,
                                  "booster_change", "mix_items"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayUITest, DefuseOnABoardWithoutBombsKeepsTheBooster) {
    rig.board().playLevel(levelWithTiles(20, 2, 4, 8, 0));
    rig.step();
    rig.tap(*ui().defuseButton.get());
    EXPECT_EQ(ui().defuseCount(), 2);
    // The count of 2 is a new player's default and is not written to the store. A missing key
    // therefore shows that the press saved nothing.
    EXPECT_FALSE(rig.prefs->hasKey("booster_defuse_count"));
    EXPECT_EQ(eventCount("booster_refuse"), 0u);
    EXPECT_FALSE(rig.popups().lastBuyItem().has_value());
}

TEST_F(PlayUITest, DefuseWithNoneLeftAsksForTheDefusePurchase) {
    rig.prefs->writeInt("booster_defuse_count", 0);
    rig.launchPlay();
    rig.board().playLevel(levelWithTiles(20, 2, 4, 8, 0));
    rig.step();
    // This board has no bombs either, yet the purchase is requested, so an empty count has to be
    // checked before the bombs are.
    ui().clickDefuseBomb();
    EXPECT_EQ(rig.popups().lastBuyItem(), 4);
}

TEST_F(PlayUITest, CountsChangedFromOutsideAreSavedAndShown) {
    rig.step();
    // Starting from the new player's 2 and 3, these calls give 7 and 0. The zero also has to turn
    // its label into a plus.
    ui().addSearchCount(5);
    ui().addChangeCount(-3);
    EXPECT_EQ(rig.prefs->readInt("booster_search_count"), 7);
    EXPECT_EQ(ui().searchCountText->text, "7");
    EXPECT_EQ(rig.prefs->readInt("booster_change_count"), 0);
    EXPECT_EQ(ui().changeCountText->text, "+");
}

// ---- Tutorial overlay ----

TEST_F(PlayUITest, TheTutorialLevelShowsTheOverlayInsteadOfTheTopBar) {
    // Index 0 is the tutorial level.
    ui().setBoardData(levelWithTiles(0, 2, 2, 4, 0));
    EXPECT_TRUE(isShown(ui().tutorial));
    EXPECT_FALSE(child("Top").activeSelf());
    // Moving on to the next level has to swap the two back, with no separate call to end the
    // tutorial.
    ui().setBoardData(levelWithTiles(1, 2, 2, 4, 0));
    EXPECT_FALSE(isShown(ui().tutorial));
    EXPECT_TRUE(child("Top").activeSelf());
}

TEST_F(PlayUITest, EachTutorialTextShowsAlone) {
    const GameObject& cover1 = *ui().tutorial->findChild("Cover1");
    const GameObject& cover2 = *ui().tutorial->findChild("Cover2");
    ui().showTutText(0);
    EXPECT_TRUE(cover1.activeSelf());
    EXPECT_FALSE(cover2.activeSelf());
    // The second text is requested while the first is still up, so showing one has to hide the
    // other.
    ui().showTutText(1);
    EXPECT_FALSE(cover1.activeSelf());
    EXPECT_TRUE(cover2.activeSelf());
    ui().hideTutText();
    EXPECT_FALSE(cover1.activeSelf());
    EXPECT_FALSE(cover2.activeSelf());
}

TEST_F(PlayUITest, SkippingTheTutorialIsReportedOnceAndEndsIt) {
    // The tutorial's highlighted cells need five rows and three columns.
    rig.board().playLevel(levelWithTiles(0, 5, 3, 14, 0));
    rig.step();
    ASSERT_TRUE(isShown(ui().tutorial));
    rig.tap(*ui().tutorial->findChild("Skip"));
    EXPECT_FALSE(isShown(ui().tutorial));
    EXPECT_EQ(rig.prefs->readInt("tut_finish"), 1);
    // The tutorial has already ended here. Calling the handler again must not report a second
    // skip.
    ui().clickSkipTutorial();
    EXPECT_EQ(eventCount("click_skip_tut"), 1u);
}

// ---- Show and hide ----

TEST_F(PlayUITest, HideTakesTheTopAndBottomBarsAwayAndTheBottomBarCanGoAlone) {
    ui().hide();
    EXPECT_FALSE(child("Top").activeSelf());
    EXPECT_FALSE(isShown(ui().bottomButton));
    ui().show();
    EXPECT_TRUE(child("Top").activeSelf());
    // Called after show() has restored both bars, so the hidden bottom bar is the effect of this
    // call and not left over from hide().
    ui().hideBottomButtons();
    EXPECT_TRUE(child("Top").activeSelf());
    EXPECT_FALSE(isShown(ui().bottomButton));
}

}  // namespace
}  // namespace tess
