// The drawn path of a match or a failed pair: its segments under "Ways", their
// lengths on and off the grid, stars on a legal path, crosses and corner
// numbers on a failed one, and how long they stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/drawables.h"
#include "game/view/line_dot.h"
#include "support/headless_fixture.h"

namespace tess {
namespace {

using test::HeadlessFixture;
using test::levelFromText;

// Plays small boards, taps one pair and inspects the segment objects that the board then hangs
// under "Ways". A legal pair and a failed pair go through the same steps: load a level, tap twice,
// collect the live segments in path order, then compare each one's place, angle, length and shown
// children. Text rows are given top first while row 0 is the bottom row, so tile (1, 0) of a
// two-row level is in the first string. The layout is read before time is stepped, because the
// segments are gone after one second.
class PuzzlePaths : public HeadlessFixture {
  protected:
    // A destroyed child can still be listed under "Ways", so it is filtered out here. The pointers
    // are borrowed from the scene: collect them again after stepping frames instead of keeping an
    // old list.
    std::vector<GameObject*> segments() {
        std::vector<GameObject*> live;
        for (const auto& child : board().gameObject().findChild("Ways")->children()) {
            if (!child->isDestroyed()) live.push_back(child.get());
        }
        return live;
    }
    static const LineDot& dot(const GameObject& segment) {
        return *segment.getComponent<LineDot>();
    }
    // Reads the sprite's enabled flag, not the object's active state, because X1 is also the
    // parent of the corner number: on segment 1 of a failed path the number shows while the cross
    // sprite is off.
    static bool crossShown(const GameObject& segment, const char* cross) {
        return segment.findChild(cross)->getComponent<Sprite>()->enabled();
    }
    static void expectAt(Vec3 actual, Vec3 expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    }
};

TEST_F(PuzzlePaths, AOneStepPathIsOneGoldSegmentWithAStarOnEachTile) {
    playLevel(levelFromText(3, {"ab", "ab"}));
    tapPair(0, 0, 1, 0);
    const std::vector<GameObject*> drawn = segments();
    ASSERT_EQ(drawn.size(), 1u);
    const GameObject& segment = *drawn[0];
    expectAt(segment.worldPosition(), board().getPosition(0, 0), "segment");
    EXPECT_FLOAT_EQ(dot(segment).angle, 90);
    EXPECT_NEAR(dot(segment).length, 1.6f, 1e-4);
    EXPECT_TRUE(childActive(segment, "Line/LineGold"));
    EXPECT_FALSE(childActive(segment, "Line/LineRed"));
    expectAt(segment.findChild("Star1")->worldPosition(), board().getPosition(0, 0), "Star1");
    expectAt(segment.findChild("Star2")->worldPosition(), board().getPosition(1, 0), "Star2");
}

TEST_F(PuzzlePaths, APathAroundTheGridRunsThreeQuartersOfACellOutside) {
    playLevel(levelFromText(3, {"aba", "cdc"}));
    tapPair(1, 0, 1, 2);  // up onto the ring, along it, down again
    const std::vector<GameObject*> drawn = segments();
    ASSERT_EQ(drawn.size(), 4u);
    // 0.75 x 1.6 + 0.1 = 1.3 units, the length of both upright segments; the two along the ring
    // keep the full cell step of 1.6.
    const float out = 0.75f * 1.6f + 0.1f;  // the top ring row has 0.1 extra
    // Each entry is the cell where a segment starts and its heading: 90 is up, 0 is right and -90
    // is down. The last one therefore starts on the ring at (2, 2) and runs down to the second
    // tile.
    const struct {
        int32_t row, col;
        float angle, length;
    } expected[] = {{1, 0, 90, out}, {2, 0, 0, 1.6f}, {2, 1, 0, 1.6f}, {2, 2, -90, out}};
    for (size_t k = 0; k < drawn.size(); ++k) {
        const std::string what = "segment " + std::to_string(k);
        expectAt(drawn[k]->worldPosition(), board().getPosition(expected[k].row, expected[k].col),
                 what);
        EXPECT_FLOAT_EQ(dot(*drawn[k]).angle, expected[k].angle) << what;
        EXPECT_NEAR(dot(*drawn[k]).length, expected[k].length, 1e-4) << what;
    }
    EXPECT_NEAR(board().getPosition(2, 0).y - board().getPosition(1, 0).y, out, 1e-4);
    expectAt(drawn[0]->findChild("Star2")->worldPosition(), board().getPosition(2, 0), "ring star");
    stepSeconds(2);
    EXPECT_EQ(countSound("eat_star"), 5) << "a star at the start and one per step";
}

TEST_F(PuzzlePaths, AFailedPathIsRedWithNumberedCornersCrossesAndNoStars) {
    playLevel(levelFromText(3, {"cc", "ab", "ba"}));
    const int32_t stars = playUi().currentStar;
    tapPair(1, 0, 0, 1);  // left, down, down, right, right, up: three turns
    const std::vector<GameObject*> drawn = segments();
    ASSERT_EQ(drawn.size(), 6u);
    // The path turns where segments 1, 3 and 5 begin, and the number sits on the segment that
    // leaves the corner. Segments 0, 2 and 4 end at those corners, so they show no X2; segments 1
    // and 3 end in mid-line and segment 5 at the second tile, so they do.
    const std::vector<std::string> corner = {"", "1", "", "2", "", "3"};
    for (size_t k = 0; k < drawn.size(); ++k) {
        const GameObject& segment = *drawn[k];
        const std::string what = "segment " + std::to_string(k);
        EXPECT_TRUE(childActive(segment, "Line/LineRed")) << what;
        EXPECT_FALSE(childActive(segment, "Line/LineGold")) << what;
        EXPECT_FALSE(childActive(segment, "Star1")) << what;
        EXPECT_FALSE(childActive(segment, "Star2")) << what;
        EXPECT_EQ(crossShown(segment, "X1"), k == 0) << what << ": a cross at the start";
        EXPECT_EQ(crossShown(segment, "X2"), k % 2 == 1) << what << ": where no corner follows";
        EXPECT_EQ(childActive(segment, "X1/Point"), !corner[k].empty()) << what;
        if (!corner[k].empty()) {
            EXPECT_EQ(segment.findChild("X1/Point/Text")->getComponent<TextLabel>()->text,
                      corner[k]);
        }
    }
    stepSeconds(2);
    EXPECT_EQ(countSound("eat_star"), 0);
    EXPECT_EQ(playUi().currentStar, stars);
}

TEST_F(PuzzlePaths, EverySegmentIsGoneOneSecondAfterTheTap) {
    playLevel(levelFromText(3, {"aba", "cdc"}));
    tapPair(1, 0, 1, 2);
    for (GameObject* segment : segments()) EXPECT_EQ(segment->parent()->name(), "Ways");
    // At 60 frames a second, frame 59 is the last on which the four segments exist and frame 60
    // removes them all.
    stepFrames(59);
    EXPECT_EQ(segments().size(), 4u);
    stepFrames(1);
    EXPECT_TRUE(segments().empty());
}

}  // namespace
}  // namespace tess
