// The timing of one match, frame by frame from the second tap (t = 0): the pair
// leaves the grid at once and its objects at 2 s, a shift glides from 0.5 s to
// 1 s, the deadlock check runs when the shift is over and a repair glides 0.3 s
// after it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/headless_fixture.h"

namespace tess {
namespace {

using test::HeadlessFixture;
using test::levelFromText;

bool samePlace(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y) < 1e-3f;
}

class PuzzleMatchTiming : public HeadlessFixture {
  protected:
    Vec3 placeOf(const Piece& p) const { return p.gameObject().worldPosition(); }
    bool atItsCell(Piece& p) { return samePlace(placeOf(p), board().getPosition(p.row, p.col)); }
    // The tiles whose object is not where their cell is.
    std::vector<Piece*> tilesAway() {
        std::vector<Piece*> away;
        for (int32_t r = 0; r < board().ROW; ++r) {
            for (int32_t c = 0; c < board().COL; ++c) {
                if (Piece* p = tile(r, c); p && !atItsCell(*p)) away.push_back(p);
            }
        }
        return away;
    }
};

TEST_F(PuzzleMatchTiming, WithoutAShiftTheDeadlockCheckFollowsInTheNextFrame) {
    // Once the c's are gone the a's and b's need three turns each: stuck.
    playLevel(levelFromText(3, {"cc", "ab", "ba"}));
    const ObjectRef first(&tile(2, 0)->gameObject());
    const ObjectRef second(&tile(2, 1)->gameObject());
    tapPair(2, 0, 2, 1);

    EXPECT_EQ(tile(2, 0), nullptr) << "the pair leaves the grid at once";
    EXPECT_EQ(tile(2, 1), nullptr);
    EXPECT_TRUE(first && second) << "while their objects stay for the disappear animation";
    EXPECT_EQ(board().turn, 1);
    EXPECT_TRUE(board().checkNeedSwap());

    stepFrames(1);
    EXPECT_FALSE(board().checkNeedSwap()) << "repaired one frame after the match";
    const std::vector<Piece*> moved = tilesAway();
    ASSERT_FALSE(moved.empty());
    const Vec3 from = placeOf(*moved.front());

    stepFrames(18);  // t = 0.3 s after the check: the glide begins
    EXPECT_TRUE(samePlace(placeOf(*moved.front()), from));
    stepFrames(1);
    EXPECT_FALSE(samePlace(placeOf(*moved.front()), from));
    EXPECT_FALSE(atItsCell(*moved.front()));
    stepFrames(30);  // 0.5 s of glide
    EXPECT_TRUE(tilesAway().empty());

    stepFrames(119 - 50);
    EXPECT_TRUE(first && second);
    stepFrames(1);  // t = 2 s
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(PuzzleMatchTiming, AShiftMovesTheGridAtOnceGlidesFromHalfASecondAndChecksAtOneSecond) {
    BoardJson level = levelFromText(3, {"cab", "cba"});
    level.dirs = {{0, Board::DIR_LEFT}};
    playLevel(level);
    Piece& a = *tile(1, 1);
    const Vec3 start = placeOf(a);
    tapPair(1, 0, 0, 0);

    EXPECT_EQ(boardText(), (std::vector<std::string>{"ab.", "ba."}));
    EXPECT_EQ(tile(1, 0), &a);
    EXPECT_EQ(a.col, 1) << "the tile's own cell follows with the glide";

    stepFrames(30);  // t = 0.5 s
    EXPECT_TRUE(samePlace(placeOf(a), start));
    EXPECT_EQ(a.col, 0);
    stepFrames(15);  // halfway
    const Vec3 middle = placeOf(a);
    EXPECT_NEAR(middle.x, (start.x + board().getPosition(1, 0).x) / 2, 0.06f);
    stepFrames(14);  // t = 59 frames: the shifted board is stuck, not yet checked
    EXPECT_TRUE(board().checkNeedSwap());
    stepFrames(1);  // t = 1 s
    EXPECT_FALSE(board().checkNeedSwap());

    stepFrames(1);  // the shift's glide ends; the repair's has not begun
    const std::vector<Piece*> away = tilesAway();
    ASSERT_FALSE(away.empty());
    const Vec3 before = placeOf(*away.front());
    stepFrames(17);  // 0.3 s after the check
    EXPECT_TRUE(samePlace(placeOf(*away.front()), before));
    stepFrames(1);
    EXPECT_FALSE(samePlace(placeOf(*away.front()), before));
    stepFrames(31);
    EXPECT_TRUE(tilesAway().empty());
}

}  // namespace
}  // namespace tess
