// Bombs on their fuse, explosions that lose the level, the blast push, and
// rocket pairs that take a random pair of tiles with them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/drawables.h"
#include "support/headless_fixture.h"

namespace tess {
namespace {

using test::HeadlessFixture;
using test::levelFromText;

// Plays tiny levels written as text, one 1/60-second frame at a time, and checks how fuses, blasts
// and rocket flights change the outcome, the turn lock, the sounds and the tile positions. The
// last string of a level is row 0, so the rows count upward from the bottom. Tests arm bombs
// through the level data or directly with showBomb(), then step frames until the effect is due.
// Distances are measured in x and y only, ignoring depth.
float distance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class PuzzleBombs : public HeadlessFixture {
  protected:
    // Scans from row 0, left to right, and returns the first tile carrying a bomb, or null if
    // there is none.
    Piece* bombTile() {
        for (int32_t r = 0; r < board().ROW; ++r) {
            for (int32_t c = 0; c < board().COL; ++c) {
                if (Piece* p = tile(r, c); p && p->hasBomb()) return p;
            }
        }
        return nullptr;
    }
    static std::string fuseText(const Piece& p) {
        return p.getBombObject()->findChild("TimeText")->getComponent<TextLabel>()->text;
    }
    static SkeletonAnimation& bombAnimation(const Piece& p) {
        return *p.getBombObject()->getComponent<SkeletonAnimation>();
    }
    // Steps until the first explosion; false when none comes within the limit.
    bool stepUntilExplosion(float limitSeconds) {
        // The limit becomes whole frames, so 3 seconds allow 180 steps. The sound count is a
        // running total: after an earlier explosion in the same test this would return true on the
        // first step.
        for (int i = 0; i < static_cast<int>(limitSeconds * 60); ++i) {
            stepFrames(1);
            if (countSound("bomb_explosion") > 0) return true;
        }
        return false;
    }
};

TEST_F(PuzzleBombs, ABombOfTurnZeroCountsDownFrom90AndLosesTheLevelTwoSecondsAfterItBlows) {
    BoardJson level = levelFromText(21, {"abcd", "dcba"});
    // The entry gives a turn and a fuse but no tile, which is why bombTile() has to search for the
    // carrier.
    level.bombs = {{0, 90.0f}};
    board().playLevel(level);
    Piece* bomb = bombTile();
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(bomb->getBombObject()->activeSelf());
    EXPECT_EQ(fuseText(*bomb), "90");
    EXPECT_EQ(bombAnimation(*bomb).currentAnimation(1), "idle");
    // A timeScale of 3/90 stretches a 3-second animation over 90 seconds.
    EXPECT_FLOAT_EQ(bombAnimation(*bomb).timeScale, 3.0f / 90.0f) << "its run lasts the fuse";

    stepFrames(1);
    // One frame leaves about 89.98 seconds and the label drops the fraction, so it reads 89 at
    // once.
    EXPECT_EQ(fuseText(*bomb), "89");
    // With the frame above, about 89.82 seconds have passed. The remaining 0.18 fits in the
    // 0.4-second limit of the next wait, which pins the blast to 90 seconds.
    stepSeconds(89.8f);
    EXPECT_EQ(countSound("bomb_explosion"), 0);
    EXPECT_EQ(board().outcome, LevelOutcome::Playing);
    ASSERT_TRUE(stepUntilExplosion(0.4f));

    EXPECT_EQ(board().outcome, LevelOutcome::Lost);
    EXPECT_EQ(fuseText(*bomb), "");
    EXPECT_EQ(bombAnimation(*bomb).currentAnimation(1), "special");
    EXPECT_TRUE(childActive(*bomb->getBombObject(), "Explosion"));
    EXPECT_FALSE(childActive(*bomb->getBombObject(), "detonator"));
    EXPECT_TRUE(board().map.holds(bomb)) << "the exploded tile stays";
    tap(0, 0);
    EXPECT_NE(board().currentFocus.get(), nullptr) << "a loss does not lock the board";
    EXPECT_TRUE(sent("first_fail_play_21"));
    // 119 frames and one more make 120, exactly 2 seconds after the blast, so the failure popup is
    // tied to a single frame.
    stepFrames(119);
    EXPECT_FALSE(popups().lastLevelFailed());
    stepFrames(1);
    EXPECT_EQ(popups().lastLevelFailed(), 21);
}

TEST_F(PuzzleBombs, TheFuseStandsStillUnderAPopupButNotDuringARocketFlight) {
    playLevel(levelFromText(21, {"RRab", "abcc"}));
    // Row 0 is the second string, so this is the first c of "abcc"; the rocket pair tapped later
    // is in row 1.
    Piece& bomb = *tile(0, 2);
    bomb.showBomb(30);
    stepFrames(1);
    const float left = bomb.getBombTime();
    Popup& popup = openPopup();
    stepSeconds(10);
    EXPECT_FLOAT_EQ(bomb.getBombTime(), left);
    EXPECT_EQ(fuseText(bomb), "29");
    popup.hide();

    tapPair(1, 0, 1, 1);
    ASSERT_TRUE(board().isTurnLocked());
    const float beforeFlight = bomb.getBombTime();
    stepSeconds(0.5f);  // take-off: no target is hit yet
    EXPECT_TRUE(board().isTurnLocked());
    // The flight locks the board but not the clock: 30 frames take half a second off the fuse. The
    // tolerance absorbs the rounding of 30 float subtractions.
    EXPECT_NEAR(bomb.getBombTime(), beforeFlight - 0.5f, 1e-3);
}

TEST_F(PuzzleBombs, TwoBombsBlowingInOneFrameEachTakeTheFailurePath) {
    playLevel(levelFromText(21, {"abab", "cdcd"}));
    tile(0, 0)->showBomb(2);
    tile(1, 3)->showBomb(2);
    ASSERT_TRUE(stepUntilExplosion(3));
    // The wait stops in the first frame with any explosion, so a count of 2 proves that both bombs
    // blew in that same frame.
    EXPECT_EQ(countSound("bomb_explosion"), 2);
    EXPECT_TRUE(sent("first_fail_play_21"));
    EXPECT_TRUE(sent("re_fail_play_21"));
}

TEST_F(PuzzleBombs, ClearingTheBoardAfterABlastDoesNotWinTheLostLevel) {
    playLevel(levelFromText(21, {"aabb"}));
    tile(0, 0)->showBomb(0.5f);
    ASSERT_TRUE(stepUntilExplosion(1));
    tapPair(0, 0, 0, 1);  // the board still takes taps
    tapPair(0, 2, 0, 3);
    EXPECT_EQ(tileCount(), 0);
    EXPECT_EQ(board().outcome, LevelOutcome::Lost);
    stepSeconds(2);
    EXPECT_EQ(popups().lastLevelFailed(), 21);
    EXPECT_FALSE(popups().lastLevelComplete());
    // -1 is the fallback passed to the read; getting it back means winning the board stored no
    // unlocked level.
    EXPECT_EQ(prefs().readInt("level_unlocked", -1), -1);
    EXPECT_FALSE(sent("first_complete_play_21"));
}

TEST_F(PuzzleBombs, ABombTileThatLeavesTheBoardNeverBlows) {
    playLevel(levelFromText(21, {"aab"}));
    Piece& carrier = *tile(0, 0);
    carrier.showBomb(1);
    tapPair(0, 0, 0, 1);
    EXPECT_FALSE(carrier.getBombObject()->activeSelf()) << "hidden at once";
    EXPECT_EQ(carrier.getBombTime(), -1);
    // Runs well past the 1-second fuse, so a bomb still ticking on the removed tile would have
    // sounded and lost the level.
    stepSeconds(1.9f);
    EXPECT_EQ(countSound("bomb_explosion"), 0);
    EXPECT_EQ(board().outcome, LevelOutcome::Playing);
}

TEST_F(PuzzleBombs, TheBlastAtACornerPushesTheTilesAroundItOutwardAndBack) {
    playLevel(levelFromText(21, {"aabb", "ccdd", "eeff", "gghh"}));
    Piece& corner = *tile(0, 0);
    const Vec3 centre = board().getPosition(0, 0);
    // Keeps each tile's greatest distance from the blast over the whole run. The push goes out and
    // back, so looking only at the end would miss it.
    std::map<Piece*, float> farthest;
    for (int32_t r = 0; r < 4; ++r) {
        for (int32_t c = 0; c < 4; ++c) farthest[tile(r, c)] = 0;
    }
    corner.showBomb(0.1f);
    // 90 frames are 1.5 seconds: the 0.1-second fuse, the push and the return all have to fit.
    for (int i = 0; i < 90; ++i) {
        stepFrames(1);
        for (auto& [piece, reach] : farthest) {
            reach = std::max(reach, distance(piece->gameObject().worldPosition(), centre));
        }
    }
    ASSERT_EQ(countSound("bomb_explosion"), 1);
    for (int32_t r = 0; r < 4; ++r) {
        for (int32_t c = 0; c < 4; ++c) {
            Piece* p = tile(r, c);
            const Vec3 home = board().getPosition(r, c);
            // The blast reaches two cells in each direction. From the corner that is rows 0 to 2
            // and columns 0 to 2 without the corner itself, 8 of the 16 tiles.
            const bool inBlast = r <= 2 && c <= 2 && !(r == 0 && c == 0);
            // A tile in the blast moves out to 1.1 times its distance, so one 2 units away reaches
            // 2.2. The others never get farther than their home.
            const float expected = distance(home, centre) * (inBlast ? 1.1f : 1.0f);
            EXPECT_NEAR(farthest[p], expected, 1e-3) << "(" << r << ", " << c << ")";
            EXPECT_NEAR(distance(p->gameObject().worldPosition(), home), 0, 1e-4);
        }
    }
}

class PuzzleRockets : public HeadlessFixture {};

TEST_F(PuzzleRockets, ARocketPairTakesOffHalfASecondLaterAndRemovesARandomEqualPair) {
    playLevel(levelFromText(21, {"R.ab", "R.ba", "ccdd"}));
    // An ObjectRef turns false once its object is destroyed, so these can be tested after the
    // rockets are gone.
    const ObjectRef rocket1(tile(2, 0)->getRocketObject());
    const ObjectRef rocket2(tile(1, 0)->getRocketObject());
    const std::vector<std::string> before = boardText();
    tapPair(2, 0, 1, 0);

    EXPECT_TRUE(board().isTurnLocked());
    EXPECT_EQ(board().turn, 0) << "the turn waits for both landings";
    EXPECT_EQ(rocket1->parent(), &board().gameObject()) << "the rockets outlive their tiles";
    EXPECT_EQ(rocket2->parent(), &board().gameObject());
    const int selects = countSound("select_item");
    tap(0, 0);
    EXPECT_EQ(board().currentFocus.get(), nullptr) << "no taps during the flight";
    EXPECT_EQ(countSound("select_item"), selects);

    // 29 silent frames and then one more place the take-off at frame 30, half a second after the
    // match.
    stepFrames(29);
    EXPECT_EQ(countSound("rocket_flying"), 0);
    stepFrames(1);
    EXPECT_EQ(countSound("rocket_flying"), 2);

    int frames = 0;
    while (board().turn == 0 && frames++ < 600) stepFrames(1);
    ASSERT_EQ(board().turn, 1);
    EXPECT_EQ(countSound("rocket_explosion"), 2);
    EXPECT_EQ(haptics(), 2);
    // The level starts with 10 tiles; two rockets and two targets leave 6.
    EXPECT_EQ(tileCount(), 6) << "the rockets and one pair";
    std::vector<int32_t> gone;
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t c = 0; c < 4; ++c) {
            // boardText() lists the top row first while tile() counts from the bottom, so row 2 is
            // found at index 0.
            const char was = before[static_cast<size_t>(2 - r)][static_cast<size_t>(c)];
            if (was != '.' && was != 'R' && !tile(r, c)) gone.push_back(was);
        }
    }
    ASSERT_EQ(gone.size(), 2u);
    EXPECT_EQ(gone[0], gone[1]);
    EXPECT_EQ(board().comboCount, 1) << "only the rocket pair is a match";
    EXPECT_EQ(board().eatCoupleCount, 1);

    // The turn number advances one frame before the lock is released.
    EXPECT_TRUE(board().isTurnLocked());
    stepFrames(1);
    EXPECT_FALSE(board().isTurnLocked()) << "the new turn has settled";
    stepSeconds(2);
    EXPECT_FALSE(rocket1);
    EXPECT_FALSE(rocket2);
}

// The turn before a quick rocket match is still settling its shift when the
// rockets take off; settling it must not unlock the board under them.
TEST_F(PuzzleRockets, TheBoardStaysLockedForTheWholeFlightRightAfterAShift) {
    BoardJson level = levelFromText(21, {"aRbRc", "dbedc"});
    level.dirs = {{0, Board::DIR_LEFT}};
    playLevel(level);
    tapPair(0, 4, 1, 4);  // the c's: the board slides left
    EXPECT_EQ(boardText(), (std::vector<std::string>{"aRbR.", "dbed."}));
    stepSeconds(0.6f);  // the slide has been arranged; its deadlock check is 0.4 s away
    tapPair(1, 1, 1, 3);
    ASSERT_TRUE(board().isTurnLocked());
    const int32_t turn = board().turn;
    // Stops at whichever comes first, the new turn or a lost lock. If the lock drops early the
    // turn is unchanged and the check after the loop fails.
    while (board().turn == turn && board().isTurnLocked()) {
        stepFrames(1);
        ASSERT_LT(scene().time(), 30.0) << "the rockets never landed";
    }
    EXPECT_NE(board().turn, turn) << "the lock held until the second landing";
}

TEST_F(PuzzleRockets, RocketsWithNothingLeftToHitBurstInPlaceAndTheLevelEnds) {
    playLevel(levelFromText(21, {"RR"}));
    const ObjectRef rocket(tile(0, 0)->getRocketObject());
    tapPair(0, 0, 0, 1);
    // With no tile left to aim at there is no half-second wait and no flight: both explosions
    // sound within the tap itself.
    EXPECT_EQ(countSound("rocket_explosion"), 2);
    EXPECT_TRUE(childActive(*rocket.get(), "Boom"));
    EXPECT_FALSE(board().isTurnLocked());
    EXPECT_EQ(board().outcome, LevelOutcome::Won);
    EXPECT_EQ(haptics(), 1);
    stepSeconds(1.5f);
    EXPECT_TRUE(popups().lastLevelComplete());
    EXPECT_EQ(countSound("rocket_flying"), 0);
}

}  // namespace
}  // namespace tess
