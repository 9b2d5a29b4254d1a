// The guided level 0: three highlighted pairs, taps elsewhere ignored, then a
// free board; finishing or skipping it marks it done and moves on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/drawables.h"
#include "support/headless_fixture.h"

namespace tess {
namespace {

using test::HeadlessFixture;
using test::levelFromText;

// The highlighted pairs sit at (2,0)-(2,2), (1,2)-(3,1) and (4,0)-(4,2) and
// each is joinable once the pairs before it are gone.
const std::vector<std::string> TUTORIAL_BOARD = {"cfc", "gbh", "a.a", "gfb", "hdd"};

// The last string of the board text is row 0. With "hdd" as row 0, (1,2) in "gfb" and (3,1) in
// "gbh" are the two b tiles of the second step; counted from the first string they would be an h
// and an f.
class PuzzleTutorial : public HeadlessFixture {
  protected:
    // Level 1 has to exist before a test finishes or skips the tutorial, since both lead on to it.
    // Its text differs from the tutorial's, so boardText() can tell which level was loaded.
    PuzzleTutorial() { writeLevel(1, levelFromText(1, {"aabb", "ccdd"})); }

    bool overlayShown() { return childActive(board().gameObject(), "Tutorial"); }
    bool textShown(const char* cover) { return childActive(*playUi().tutorial.get(), cover); }
    // Scans row by row, so the cells come out sorted and can be compared with an ordered pair.
    std::vector<std::pair<int32_t, int32_t>> highlighted() {
        std::vector<std::pair<int32_t, int32_t>> cells;
        for (int32_t r = 0; r < board().ROW; ++r) {
            for (int32_t c = 0; c < board().COL; ++c) {
                if (const Piece* p = tile(r, c); p && p->isFocusTut()) cells.push_back({r, c});
            }
        }
        return cells;
    }
    // A tap on a tile that is not highlighted, which the overlay must swallow.
    void expectIgnored(int32_t r, int32_t c) {
        // The sound count runs on through the whole test, so the tap is judged against the count
        // just before it.
        const int selects = countSound("select_item");
        tap(r, c);
        EXPECT_EQ(board().currentFocus.get(), nullptr) << "(" << r << ", " << c << ")";
        EXPECT_EQ(countSound("select_item"), selects);
    }
};

TEST_F(PuzzleTutorial, ThreeHighlightedPairsLeadTheWayThenEveryTileAnswers) {
    playLevel(levelFromText(0, TUTORIAL_BOARD));
    struct Step {
        const char* text;
        std::pair<int32_t, int32_t> first, second;
    };
    const std::vector<Step> steps = {
        {"Cover1", {2, 0}, {2, 2}}, {"Cover2", {1, 2}, {3, 1}}, {"Cover2", {4, 0}, {4, 2}}};
    for (size_t turn = 0; turn < steps.size(); ++turn) {
        const Step& step = steps[turn];
        EXPECT_EQ(board().turn, static_cast<int32_t>(turn));
        EXPECT_TRUE(overlayShown());
        EXPECT_TRUE(textShown(step.text)) << "turn " << turn;
        EXPECT_FALSE(textShown(std::string(step.text) == "Cover1" ? "Cover2" : "Cover1"));
        EXPECT_EQ(highlighted(),
                  (std::vector<std::pair<int32_t, int32_t>>{std::min(step.first, step.second),
                                                            std::max(step.first, step.second)}));
        const Piece& pulsing = *tile(step.first.first, step.first.second);
        EXPECT_EQ(focusAnimation(pulsing), "suggest");
        EXPECT_EQ(pulsing.gameObject().findChild("Square")->getComponent<Sprite>()->orderInLayer,
                  201);
        // (0,1) holds a d that none of the three steps removes, so there is a real tile under this
        // tap in each round.
        expectIgnored(0, 1);
        tapPair(step.first.first, step.first.second, step.second.first, step.second.second);
        stepFrames(1);
    }
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(textShown("Cover1"));
    EXPECT_FALSE(textShown("Cover2"));
    tap(0, 1);
    EXPECT_EQ(board().currentFocus.get(), tile(0, 1)) << "the board is free";
}

TEST_F(PuzzleTutorial, ClearingTheTutorialMarksItDoneAndStartsLevelOneTwoSecondsLater) {
    playLevel(levelFromText(0, TUTORIAL_BOARD));
    // Seven pairs clear all 14 tiles, the highlighted ones first because other taps are ignored
    // until then. The f at (4,1) reaches the f at (1,1) straight along column 1: (2,1) starts
    // empty and the second pair took the b from (3,1).
    for (const auto& [a, b] :
         std::vector<std::pair<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>>>{
             {{2, 0}, {2, 2}},
             {{1, 2}, {3, 1}},
             {{4, 0}, {4, 2}},
             {{0, 1}, {0, 2}},
             {{3, 0}, {1, 0}},
             {{4, 1}, {1, 1}},
             {{3, 2}, {0, 0}}}) {
        tapPair(a.first, a.second, b.first, b.second);
        stepFrames(1);
    }
    EXPECT_EQ(board().outcome, LevelOutcome::Won);
    EXPECT_EQ(prefs().readInt("tut_finish"), 1);
    // -7 comes back when the key is missing, so this shows that nothing was written to it.
    EXPECT_EQ(prefs().readInt("level_unlocked", -7), -7) << "the tutorial unlocks nothing";
    EXPECT_TRUE(sent("first_complete_play_0"));
    EXPECT_FALSE(playUi().tutorial->activeSelf());

    // The loop already ran one frame after the last pair: 1 + 118 is 119, and the frame after the
    // next check makes 120, two seconds at 60 frames a second.
    stepFrames(118);  // 2 s after the last pair
    EXPECT_EQ(board().levelIndex, 0);
    stepFrames(1);
    EXPECT_EQ(board().levelIndex, 1);
    EXPECT_EQ(boardText(), (std::vector<std::string>{"aabb", "ccdd"}));
    EXPECT_FALSE(popups().lastLevelComplete()) << "no victory popup for the tutorial";
}

TEST_F(PuzzleTutorial, SkippingMarksTheTutorialDoneOnceAndAfterThatGoesHome) {
    int homeShown = 0;
    board().onShowHome = [&] { ++homeShown; };

    playLevel(levelFromText(0, TUTORIAL_BOARD));
    playUi().clickSkipTutorial();
    EXPECT_TRUE(sent("click_skip_tut"));
    EXPECT_EQ(prefs().readInt("tut_finish"), 1);
    stepSeconds(2);
    EXPECT_EQ(board().levelIndex, 1);
    EXPECT_EQ(homeShown, 0);

    playLevel(levelFromText(0, TUTORIAL_BOARD));  // replayed from the pause popup
    playUi().clickSkipTutorial();
    EXPECT_EQ(homeShown, 1);
    stepSeconds(2);
    // Two seconds is the wait that brought level 1 after the first skip, so a start left pending
    // would show here.
    EXPECT_EQ(board().levelIndex, 0) << "no second start of level 1";
}

}  // namespace
}  // namespace tess
