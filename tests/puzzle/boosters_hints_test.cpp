// The automatic hint and the four boosters' effects on the board: search,
// swap, change theme and defuse.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/animator.h"
#include "engine/drawables.h"
#include "support/headless_fixture.h"

namespace tess {
namespace {

using test::HeadlessFixture;
using test::levelFromText;

// Sets up small text boards, triggers a hint or a booster directly on the board, and reads the
// result back cell by cell. Hinted tiles are recognised by their focus animation, and swapped
// boards are compared as maps from cell to tile number. Timing is checked by stepping to just
// before and just after a moment is due. Sound counts add up over a test, so loops compare them
// with an earlier count or a running number. Where a stuck board is wanted, the level is started
// without stepping a frame, before it can be repaired.
class PuzzleHints : public HeadlessFixture {
  protected:
    std::vector<Piece*> suggested() {
        std::vector<Piece*> shown;
        for (int32_t r = 0; r < board().ROW; ++r) {
            for (int32_t c = 0; c < board().COL; ++c) {
                if (Piece* p = tile(r, c); p && focusAnimation(*p) == "suggest") shown.push_back(p);
            }
        }
        return shown;
    }
    // Numbers the cells row by row, so on a board 4 wide cell 9 is row 2, column 1. Starting b
    // after a counts each pair once.
    int joinablePairs() {
        int pairs = 0;
        const int32_t cells = board().ROW * board().COL;
        for (int32_t a = 0; a < cells; ++a) {
            for (int32_t b = a + 1; b < cells; ++b) {
                Piece* p = tile(a / board().COL, a % board().COL);
                Piece* q = tile(b / board().COL, b % board().COL);
                // The null checks come first in the chain, so findWay() only sees two existing
                // tiles of equal number. The result adds 0 or 1.
                pairs += p && q && p->number == q->number && board().findWay(*p, *q, false);
            }
        }
        return pairs;
    }
};

TEST_F(PuzzleHints, TheHintComesAfterTheLevelsDelayAndAgainAfterEachDelay) {
    struct Case {
        int32_t level;
        float delay;  // 0: never
    };
    for (const Case k : {Case{0, 0}, Case{3, 8}, Case{10, 18}, Case{20, 30}}) {
        board().playLevel(levelFromText(k.level, {"aab", "bcc"}));
        const int before = countSound("suggest_items");
        if (k.delay == 0) {
            // 40 seconds is longer than the longest delay in the table, so a level without hints
            // has to stay silent throughout.
            stepSeconds(40);
            EXPECT_EQ(countSound("suggest_items"), before) << "level " << k.level;
            continue;
        }
        // Stops two frames short of the delay; the four frames that follow reach two frames past
        // it. For level 3 the hint must come between 7.97 and 8.03 seconds.
        stepSeconds(k.delay - 2 * FRAME);
        EXPECT_EQ(countSound("suggest_items"), before) << "level " << k.level;
        stepFrames(4);
        EXPECT_EQ(countSound("suggest_items"), before + 1) << "level " << k.level;
        EXPECT_EQ(suggested().size(), 2u) << "level " << k.level;
        EXPECT_EQ(board().currentFocus.get(), nullptr) << "a hint selects nothing";
        // The two spare frames from above carry over, so this ends just after the second hint is
        // due.
        stepSeconds(k.delay);
        EXPECT_EQ(countSound("suggest_items"), before + 2) << "level " << k.level;
    }
}

TEST_F(PuzzleHints, AMatchRestartsTheCountdown) {
    board().playLevel(levelFromText(3, {"aab", "bcc", "dde"}));
    stepSeconds(5);
    tapPair(2, 0, 2, 1);
    // Without a restart the hint would come 3 seconds after the match, at 8 seconds of play.
    // Silence at 7.9 and a hint by 8.1 show that the match reset the clock.
    stepSeconds(7.9f);
    EXPECT_EQ(countSound("suggest_items"), 0);
    stepSeconds(0.2f);
    EXPECT_EQ(countSound("suggest_items"), 1);
}

TEST_F(PuzzleHints, ABoardWithOneJoinablePairAlwaysShowsThatPair) {
    // Inner tiles are walled in; tiles on different edges need three turns.
    playLevel(levelFromText(20, {"bdec", "faag", "hdeh", "cfgb"}));  // its own hint at 30 s
    ASSERT_EQ(joinablePairs(), 1);
    // Eight rounds of 1.5 seconds take 12 seconds, short of the level's own hint at 30, so all 8
    // sounds come from doSuggest().
    for (int round = 0; round < 8; ++round) {
        board().doSuggest(true);
        // suggested() collects from row 0 upward and left to right, so the expected order is fixed
        // whichever tile the hint starts from.
        EXPECT_EQ(suggested(), (std::vector<Piece*>{tile(2, 1), tile(2, 2)})) << "round " << round;
        stepSeconds(1.5f);
    }
    EXPECT_EQ(countSound("suggest_items"), 8);
    EXPECT_EQ(board().turn, 0);
}

TEST_F(PuzzleHints, AHintOnAStuckBoardShowsNothing) {
    // Equal tiles sit diagonally, and the way round the outside, such as up, right, down and left,
    // takes three turns, so no pair joins.
    board().playLevel(levelFromText(3, {"ab", "ba"}));  // before turn 0's repair
    ASSERT_TRUE(board().checkNeedSwap());
    board().doSuggest(true);
    EXPECT_TRUE(suggested().empty());
    EXPECT_EQ(countSound("suggest_items"), 0);
}

class PuzzleBoosters : public HeadlessFixture {
  protected:
    // Maps (row, column) to the tile's number and leaves empty cells out, so the size is also the
    // tile count.
    std::map<std::pair<int32_t, int32_t>, int32_t> occupied() {
        std::map<std::pair<int32_t, int32_t>, int32_t> cells;
        for (int32_t r = 0; r < board().ROW; ++r) {
            for (int32_t c = 0; c < board().COL; ++c) {
                if (const Piece* p = tile(r, c)) cells[{r, c}] = p->number;
            }
        }
        return cells;
    }
    // A multiset keeps duplicates, so a shuffle that lost a tile or changed its number would show
    // up even when the other tile of its pair remains.
    std::multiset<int32_t> values() {
        std::multiset<int32_t> all;
        for (const auto& [cell, value] : occupied()) all.insert(value);
        return all;
    }
    std::set<std::string> themesShown() {
        std::set<std::string> themes;
        for (const auto& [cell, value] : occupied()) {
            themes.insert(animal(*tile(cell.first, cell.second)).skeletonData().name);
        }
        return themes;
    }
};

TEST_F(PuzzleBoosters, SwapShufflesAStuckBoardOverTheSameCellsUntilAPairJoins) {
    board().playLevel(levelFromText(8, {"ab..", "ba.."}));  // before turn 0's repair
    ASSERT_TRUE(board().checkNeedSwap());
    const auto cellsBefore = occupied();
    const auto valuesBefore = values();

    board().doSwap();
    EXPECT_FALSE(board().checkNeedSwap());
    EXPECT_EQ(values(), valuesBefore);
    auto cellsAfter = occupied();
    EXPECT_EQ(cellsAfter.size(), cellsBefore.size());
    // Equal size together with every old cell still being filled means that the two sets of cells
    // are the same.
    for (const auto& [cell, value] : cellsBefore) EXPECT_TRUE(cellsAfter.count(cell));
    EXPECT_EQ(countSound("swap_items"), 1);

    // The new cells count at once, but the tiles need half a second to travel there; the extra
    // frame lets the move finish.
    stepSeconds(0.5f);
    stepFrames(1);
    for (const auto& [cell, value] : cellsAfter) {
        const Vec3 at = tile(cell.first, cell.second)->gameObject().worldPosition();
        EXPECT_NEAR(at.x, board().getPosition(cell.first, cell.second).x, 1e-4);
        EXPECT_NEAR(at.y, board().getPosition(cell.first, cell.second).y, 1e-4);
    }
}

// Within half a second of a slide the tiles still carry their old cells.
TEST_F(PuzzleBoosters, SwapRightAfterASlideKeepsTheSlidCells) {
    BoardJson level = levelFromText(8, {"ab.cde", "fgh.ij", "kk.jih"});
    level.dirs = {{0, Board::DIR_LEFT}};
    playLevel(level);
    tapPair(0, 0, 0, 1);
    const auto slid = occupied();
    board().doSwap();
    auto cells = occupied();
    EXPECT_EQ(cells.size(), slid.size());
    for (const auto& [cell, value] : slid) {
        EXPECT_TRUE(cells.count(cell)) << "(" << cell.first << ", " << cell.second << ")";
    }
    // Each tile's own row and col must agree with the cell that holds it, or later lookups would
    // disagree about where it is.
    for (const auto& [cell, value] : cells) {
        EXPECT_EQ(tile(cell.first, cell.second)->row, cell.first);
        EXPECT_EQ(tile(cell.first, cell.second)->col, cell.second);
    }
}

TEST_F(PuzzleBoosters, ChangeThemeSpreadsFromTheCentreAndReskinsEveryTileAlike) {
    playLevel(levelFromText(2, {"abcdef", "fedcba", "ghijkl", "lkjihg"}));
    stepSeconds(1);  // the set-up's own theme swap is over
    for (int round = 0; round < 6; ++round) {
        board().doRandomTheme();
        EXPECT_EQ(countSound("mix_items"), round + 1);
        EXPECT_TRUE(board().gameObject().findChild("SwapEffect")->activeSelf());

        // Each tile starts its swap animation after its distance from the centre / 5 x 0.5 s.
        std::map<Piece*, int> started;
        for (int frame = 1; frame <= 60; ++frame) {
            stepFrames(1);
            for (const auto& [cell, value] : occupied()) {
                Piece* p = tile(cell.first, cell.second);
                // The count() check keeps the first frame in which a tile animates; later frames
                // do not overwrite it.
                if (!started.count(p) && p->gameObject().getComponent<Animator>()->isPlaying()) {
                    started[p] = frame;
                }
            }
        }
        // 4 rows of 6 tiles: each of them must have started within the 60 frames.
        ASSERT_EQ(started.size(), 24u) << "round " << round;
        for (const auto& [p, frame] : started) {
            const Vec3 at = p->gameObject().worldPosition();
            const float delay = std::hypot(at.x, at.y) / 5 * 0.5f;
            // A tile 2.5 units from the origin waits 2.5 / 5 x 0.5 = 0.25 seconds, which is frame
            // 15. The tolerance allows for one frame of rounding either way.
            EXPECT_NEAR(frame, delay * 60, 1.01) << "round " << round;
        }
        EXPECT_EQ(themesShown().size(), 1u) << "round " << round << ": one theme for the board";
        const Piece& any = *tile(0, 0);
        EXPECT_EQ(animal(any).skin(), Piece::animalSkin(any.number));
        EXPECT_EQ(focusLayer(any).skin(), "focus" + std::to_string(any.nextTheme));
    }
}

TEST_F(PuzzleBoosters, DefuseDisarmsTheBombNearestToBlowing) {
    struct Case {
        float first;   // fuse of the bomb at (0, 0)
        float second;  // fuse of the bomb at (1, 2)
        bool secondDefused;
    };
    // The third case is a tie: with equal fuses the bomb at (0, 0) is the one defused.
    for (const Case k : {Case{12.4f, 7.9f, true}, Case{7.9f, 12.4f, false}, Case{5, 5, false}}) {
        playLevel(levelFromText(20, {"abc", "cba"}));
        tile(0, 0)->showBomb(k.first);
        tile(1, 2)->showBomb(k.second);
        Piece& target = *tile(k.secondDefused ? 1 : 0, k.secondDefused ? 2 : 0);
        Piece& other = *tile(k.secondDefused ? 0 : 1, k.secondDefused ? 0 : 2);
        const int defuseSounds = countSound("bomb_defuse");

        ASSERT_TRUE(board().doDefuse());
        stepFrames(12);
        EXPECT_EQ(countSound("bomb_defuse"), defuseSounds + 1) << "0.2 s later";
        // 12 and 17 frames make 29, about 0.48 seconds, so the fuse must have lost more than 0.45.
        // Frame 30, at half a second, disarms it.
        stepFrames(17);
        EXPECT_TRUE(target.hasBomb()) << "the fuse runs on for 0.5 s";
        EXPECT_LT(target.getBombTime(), std::min(k.first, k.second) - 0.45f);
        stepFrames(1);
        EXPECT_FALSE(target.hasBomb());
        EXPECT_EQ(target.getBombTime(), -1);
        EXPECT_EQ(target.getBombObject()->findChild("TimeText")->getComponent<TextLabel>()->text,
                  "");
        EXPECT_FALSE(childActive(*target.getBombObject(), "detonator"));
        EXPECT_EQ(target.getBombObject()->getComponent<SkeletonAnimation>()->currentAnimation(1),
                  "bomb_defuse");
        EXPECT_TRUE(other.hasBomb());
        stepSeconds(3);
        EXPECT_FALSE(target.getBombObject()->activeSelf()) << "hidden 3 s after the disarm";
    }
}

// The bomb schedule may arm the defused tile again, even before its defused
// bomb has faded out.
TEST_F(PuzzleBoosters, ADefusedTileArmedAgainShowsItsLiveBomb) {
    playLevel(levelFromText(20, {"abc", "cba"}));
    Piece& p = *tile(0, 0);
    p.showBomb(20);
    ASSERT_TRUE(board().doDefuse());
    // Goes past the disarm at 0.5 seconds but stays inside the 3 seconds during which the defused
    // bomb is still shown.
    stepSeconds(1);
    ASSERT_FALSE(p.hasBomb());
    p.showBomb(20);
    // The old bomb was due to be hidden about 2.5 seconds after this re-arming, so a leftover hide
    // would have struck by now. The fuse stands at 16.5, shown as 16.
    stepSeconds(3.5f);  // past the fade-out of the defused bomb
    EXPECT_TRUE(p.hasBomb());
    EXPECT_TRUE(p.getBombObject()->activeSelf());
    EXPECT_TRUE(childActive(*p.getBombObject(), "detonator"));
    EXPECT_EQ(p.getBombObject()->findChild("TimeText")->getComponent<TextLabel>()->text, "16");
}

TEST_F(PuzzleBoosters, DefuseWithoutABombCostsNothing) {
    playLevel(levelFromText(20, {"abc", "cba"}));
    const int32_t kits = playUi().defuseCount();
    EXPECT_FALSE(board().doDefuse());
    playUi().clickDefuseBomb();
    EXPECT_EQ(playUi().defuseCount(), kits);
    // A defuse sounds 0.2 seconds after it starts, so a full second would reveal one that had
    // started by mistake.
    stepSeconds(1);
    EXPECT_EQ(countSound("bomb_defuse"), 0);
}

}  // namespace
}  // namespace tess
