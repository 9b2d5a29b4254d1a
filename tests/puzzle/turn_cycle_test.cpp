// The turn cycle as the player meets it: selecting, matching, failing, the end
// of a level and what a covering popup holds still.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_fixture.h"

namespace tess {
namespace {

using test::HeadlessFixture;
using test::levelFromText;

// Plays whole levels through taps and stepped time, then checks what the player would notice:
// selection, sounds, score, saved progress, sent events and popup requests. The first tap selects,
// and the second deselects, moves the selection, fails or matches; the match that empties the
// board sets the outcome at once, while the victory popup follows later. Sound and event logs grow
// through a test, so each check takes a mark first and looks only at what came after it. Saved
// progress also carries over between levels of one test, which makes the order of cases matter.
class PuzzleTurnCycle : public HeadlessFixture {
  protected:
    Piece* selection() { return board().currentFocus.get(); }
    int liveSegments() {
        int n = 0;
        for (const auto& child : board().gameObject().findChild("Ways")->children()) {
            n += !child->isDestroyed();
        }
        return n;
    }
};

TEST_F(PuzzleTurnCycle, ATileIsSelectedDeselectedAndTheSelectionMovesToAnotherValue) {
    playLevel(levelFromText(3, {"cc", "ab", "ba"}));
    Piece* a = tile(1, 0);
    Piece* b = tile(1, 1);
    const size_t mark = sounds().size();

    tap(1, 0);
    EXPECT_EQ(selection(), a);
    EXPECT_EQ(focusAnimation(*a), "select");
    tap(1, 0);
    EXPECT_EQ(selection(), nullptr);
    EXPECT_EQ(focusAnimation(*a), "idle");

    tap(1, 0);
    tap(1, 1);  // another value: the selection moves, nothing fails
    EXPECT_EQ(selection(), b);
    EXPECT_EQ(focusAnimation(*a), "idle");
    EXPECT_EQ(focusAnimation(*b), "select");

    // Four taps give three sounds: selecting, selecting again and moving the selection each play
    // one, while deselecting is silent.
    EXPECT_EQ(soundsSince(mark),
              (std::vector<std::string>{"select_item", "select_item", "select_item"}));
    EXPECT_EQ(haptics(), 0);
    EXPECT_EQ(board().turn, 0);
    EXPECT_EQ(tileCount(), 6);
}

TEST_F(PuzzleTurnCycle, AnEqualPairWithoutALegalPathDrawsTheFailedPathAndKeepsTheTurn) {
    playLevel(levelFromText(3, {"cc", "ab", "ba"}));  // the a's would need three turns
    const size_t mark = sounds().size();
    tapPair(1, 0, 0, 1);

    // The second tap plays only the failure sound, not a second "select_item".
    EXPECT_EQ(soundsSince(mark), (std::vector<std::string>{"select_item", "select_wrong"}));
    EXPECT_EQ(haptics(), 1);
    EXPECT_EQ(selection(), nullptr);
    EXPECT_EQ(focusAnimation(*tile(1, 0)), "idle");
    EXPECT_EQ(board().turn, 0);
    EXPECT_EQ(tileCount(), 6);
    EXPECT_EQ(board().comboCount, 0);
    // Must stop the test when nothing was drawn, because front() on an empty list is undefined.
    ASSERT_GT(liveSegments(), 0);
    const GameObject& segment = *board().gameObject().findChild("Ways")->children().front();
    EXPECT_TRUE(childActive(segment, "Line/LineRed"));
    EXPECT_FALSE(childActive(segment, "Line/LineGold"));
}

TEST_F(PuzzleTurnCycle, TheLastPairUnlocksTheNextLevelOnlyFromTheHighest) {
    struct Case {
        int32_t level;
        int32_t saved;  // 0: never saved
        int32_t after;
    };
    // The result is the larger of the saved level and the finished level plus one: finishing 4
    // with 2 saved gives 5, and replaying 2 with 5 saved leaves 5. The unsaved case has to come
    // first, since each win writes the preference that later cases would read.
    for (const Case k : {Case{1, 0, 2}, Case{3, 3, 4}, Case{4, 2, 5}, Case{2, 5, 5}}) {
        if (k.saved) prefs().writeInt("level_unlocked", k.saved);
        playLevel(levelFromText(k.level, {"aa"}));
        tapPair(0, 0, 0, 1);
        EXPECT_EQ(board().outcome, LevelOutcome::Won) << "level " << k.level;
        EXPECT_EQ(prefs().readInt("level_unlocked", 1), k.after) << "level " << k.level;
        // Runs past the 1.5 s victory delay, so this level's popup request is not still pending
        // when the next level loads.
        stepSeconds(2);
    }
}

TEST_F(PuzzleTurnCycle, TheVictoryPopupIsAskedFor1Point5SecondsAfterTheLastPair) {
    playLevel(levelFromText(6, {"aa", "bb"}));
    tapPair(1, 0, 1, 1);  // 1-step path: 2 stars worth 1
    stepSeconds(3);
    tapPair(0, 0, 0, 1);  // 2 s in the chain: 2 stars worth 2
    EXPECT_EQ(board().outcome, LevelOutcome::Won);
    // Switched on by hand so that finding it off at the end shows that the victory hid it.
    board().comboTimer->setActive(true);

    // 89 frames are one short of 1.5 s, which pins the request to the exact frame.
    stepFrames(89);
    EXPECT_FALSE(popups().lastLevelComplete());
    stepFrames(1);
    ASSERT_TRUE(popups().lastLevelComplete());
    // The stars add up to 2 x 1 + 2 x 2 = 6. The played time is about 4.52 s and is reported in
    // whole seconds as 4; rounding to nearest would have given 5.
    const LevelCompleteRequest& request = *popups().lastLevelComplete();
    EXPECT_EQ(request.level.index, 6);
    EXPECT_EQ(request.comboCount, 2);
    EXPECT_EQ(request.starCount, 6);
    EXPECT_EQ(request.starCount, playUi().currentStar);
    EXPECT_EQ(request.star, playUi().starMark);
    // One frame before the level, three seconds, then the 1.5 s wait.
    EXPECT_EQ(request.playingTime, 4);
    EXPECT_FALSE(board().comboTimer->activeSelf());
    EXPECT_TRUE(sent("first_complete_play_6"));
}

TEST_F(PuzzleTurnCycle, TheVictoryPopupWaitsForTheLastStarOfALongFinalPath) {
    playLevel(levelFromText(6, {"...........a", "a..........."}));
    tapPair(0, 0, 1, 11);  // 12 steps: 13 stars, the last leaving at 1.04 s
    stepSeconds(1.5f);
    // The bound of 120 frames turns a popup that never comes into a failed assertion instead of an
    // endless loop.
    int frames = 0;
    while (!popups().lastLevelComplete() && frames++ < 120) stepFrames(1);
    ASSERT_TRUE(popups().lastLevelComplete());
    EXPECT_EQ(countSound("eat_star"), 13) << "every star has landed";
    EXPECT_EQ(popups().lastLevelComplete()->starCount, 13);
    EXPECT_EQ(popups().lastLevelComplete()->star, playUi().starMark);
}

TEST_F(PuzzleTurnCycle, ATimerRunningOutAfterTheLastPairDoesNotLoseAWonLevel) {
    BoardJson level = levelFromText(6, {"aa"});
    // The pair goes at about 1 s, inside the limit of 2 s, and the test then runs to about 5 s,
    // well past the moment the timer would have ended the level.
    level.duration = 2;
    playLevel(level);
    stepSeconds(1);
    tapPair(0, 0, 0, 1);
    stepSeconds(4);
    EXPECT_EQ(board().outcome, LevelOutcome::Won);
    EXPECT_FALSE(popups().lastLevelFailed());
    EXPECT_FALSE(sent("first_fail_play_6"));
    EXPECT_TRUE(popups().lastLevelComplete());
}

TEST_F(PuzzleTurnCycle, FirstEatEventsMarkPairCountsOnLevelsOneAndTwoOnly) {
    // Thirty side-by-side pairs: every pair is joinable on its own.
    const std::vector<std::string> rows(6, "aabbccddee");
    auto firstEatEvents = [&](int32_t level) {
        const size_t before = events().size();
        playLevel(levelFromText(level, rows));
        // Six rows of five pairs make 30 matches, just enough to reach the last marked count. No
        // time is stepped between the taps, so a match must not block the next one.
        for (int32_t r = 0; r < 6; ++r) {
            for (int32_t c = 0; c < 10; c += 2) tapPair(r, c, r, c + 1);
        }
        std::vector<std::string> found;
        for (size_t i = before; i < events().size(); ++i) {
            if (events()[i].find("_first_eat_") != std::string::npos) found.push_back(events()[i]);
        }
        return found;
    };
    EXPECT_EQ(
        firstEatEvents(1),
        (std::vector<std::string>{"level1_first_eat_1", "level1_first_eat_5", "level1_first_eat_10",
                                  "level1_first_eat_20", "level1_first_eat_30"}));
    // Depends on the run above having already sent the events of level 1. Level 2 still sends its
    // own five, so the once-only rule holds per level.
    EXPECT_TRUE(firstEatEvents(1).empty()) << "each is sent once per player";
    EXPECT_EQ(firstEatEvents(2).size(), 5u);
    EXPECT_TRUE(firstEatEvents(3).empty());
}

TEST_F(PuzzleTurnCycle, AnOpenPopupHoldsPlayTimeTheComboWindowTheHintAndTaps) {
    playLevel(levelFromText(3, {"aab", "ccb"}));
    tapPair(1, 0, 1, 1);
    stepSeconds(2);  // the stars have landed
    const float playedBefore = board().playingTime;
    const float comboBefore = board().comboTime;
    const float hintBefore = board().waitSuggestTime;

    Popup& popup = openPopup();
    // Taken after the popup opens, so any sound of the opening itself is left out.
    const size_t mark = sounds().size();
    stepSeconds(20);  // longer than the combo window and the hint delay
    tap(0, 0);
    EXPECT_EQ(selection(), nullptr);
    EXPECT_TRUE(soundsSince(mark).empty()) << "no hint, no selection";
    EXPECT_FLOAT_EQ(board().playingTime, playedBefore);
    EXPECT_FLOAT_EQ(board().comboTime, comboBefore);
    EXPECT_FLOAT_EQ(board().waitSuggestTime, hintBefore);

    popup.hide();
    stepSeconds(1);
    EXPECT_NEAR(board().playingTime, playedBefore + 1, 1e-3);
    // Two seconds passed before the popup and one after it, and the 20 s between them do not
    // count. Had the window kept running, this match would have started a new chain.
    tapPair(0, 0, 0, 1);  // 3 s into the window the popup froze: the chain goes on
    EXPECT_EQ(soundsSince(mark).back(), "combo1");
}

TEST_F(PuzzleTurnCycle, ADirectionScheduledForTurnZeroShiftsFromTheFirstMatchOn) {
    BoardJson level = levelFromText(3, {"a.bb", "a.cc"});
    level.dirs = {{0, Board::DIR_LEFT}};
    playLevel(level);
    EXPECT_EQ(board().dir, Board::DIR_LEFT);
    EXPECT_EQ(boardText(), (std::vector<std::string>{"a.bb", "a.cc"})) << "set-up does not shift";
    // The a's leave column 0, and the shift closes that gap together with the empty column 1, so
    // each row's pair moves two cells to the left.
    tapPair(1, 0, 0, 0);
    EXPECT_EQ(boardText(), (std::vector<std::string>{"bb..", "cc.."}));
}

// A removed tile stays on screen for its disappear animation; the player can
// still touch it there, and that must not select it or score it again.
TEST_F(PuzzleTurnCycle, TouchingARemovedTileDuringItsDisappearAnimationDoesNothing) {
    playLevel(levelFromText(3, {"aa", "bb"}));
    // Taken before the match, because the grid returns null for these cells once the pair is gone.
    // The references stay valid here since the objects live for 2 s and only 0.5 s is stepped.
    Piece& first = *tile(1, 0);
    Piece& second = *tile(1, 1);
    tapPair(1, 0, 1, 1);
    stepSeconds(0.5f);
    const size_t mark = sounds().size();

    // Touches the object itself, as its cell no longer leads to it.
    touch(first);
    EXPECT_EQ(selection(), nullptr);
    touch(second);
    EXPECT_EQ(selection(), nullptr);
    EXPECT_EQ(board().turn, 1);
    EXPECT_EQ(board().comboCount, 1);
    EXPECT_EQ(focusAnimation(first), "special");
    EXPECT_TRUE(soundsSince(mark).empty());

    touch(*tile(0, 0));  // a tile on the board still answers
    EXPECT_EQ(selection(), tile(0, 0));
}

TEST_F(PuzzleTurnCycle, ALevelAboveTheLastStoredRecordIsShownAndReportedUnderItsOwnNumber) {
    // The stored record carries index 2 and is also the highest one, so the 7 expected everywhere
    // below can only come from the level number that was asked for. Winning then unlocks 8, not 3.
    writeLevel(2, levelFromText(2, {"aa"}));
    setMaxLevel(2);
    board().playLevel(7);
    EXPECT_EQ(board().boardData.index, 7);
    EXPECT_EQ(playUi().levelName->text, "Level 7");
    EXPECT_TRUE(sent("first_play_7"));
    tapPair(0, 0, 0, 1);
    stepSeconds(1.5f);
    ASSERT_TRUE(popups().lastLevelComplete());
    EXPECT_EQ(popups().lastLevelComplete()->level.index, 7);
    EXPECT_EQ(prefs().readInt("level_unlocked", 1), 8);
}

}  // namespace
}  // namespace tess
