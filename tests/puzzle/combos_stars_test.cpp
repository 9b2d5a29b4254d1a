// Combo chains (their sounds, banner animations and star values) and the
// flight of a path's stars to the star bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/draw_list.h"
#include "engine/drawables.h"
#include "support/headless_fixture.h"

namespace tess {
namespace {

using test::HeadlessFixture;
using test::levelFromText;

class PuzzleCombos : public HeadlessFixture {
  protected:
    SkeletonAnimation& banner() { return *board().comboObject->getComponent<SkeletonAnimation>(); }
    bool timerShown() { return board().comboTimer->activeSelf(); }
    // Side-by-side pairs, five to a row: each can be matched in a 1-step path.
    void playPairs(int rows) {
        playLevel(
            levelFromText(4, std::vector<std::string>(static_cast<size_t>(rows), "aabbccddee")));
    }
    // Matches the k-th pair (0-based) of playPairs and returns what it played.
    std::vector<std::string> matchPair(int k) {
        const size_t mark = sounds().size();
        const int32_t r = board().ROW - 1 - k / 5;
        tapPair(r, 2 * (k % 5), r, 2 * (k % 5) + 1);
        return soundsSince(mark);
    }
};

TEST_F(PuzzleCombos, EachMatchOfAChainRaisesTheSoundTheBannerAndTheStarValue) {
    struct Step {
        const char* sound;
        const char* banner;  // "" for none
        int32_t starValue;
        bool timer;
    };
    const std::vector<Step> chain = {
        {"combo", "", 1, false},        {"combo1", "combo1", 2, false},
        {"combo2", "combo2", 3, false}, {"combo3", "combo3", 4, true},
        {"combo4", "combo4", 5, true},  {"combo5", "combo5", 6, true},
        {"combo6", "combo6", 7, true},  {"combo7", "combo7", 8, true},
        {"combo8", "combo8", 9, true},  {"combo8", "combo9", 10, true},
    };
    playPairs(3);  // the chain ends before the board does
    for (size_t k = 0; k < chain.size(); ++k) {
        const int32_t starsBefore = playUi().currentStar;
        const std::vector<std::string> played = matchPair(static_cast<int>(k));
        ASSERT_EQ(played.size(), 2u) << "match " << k + 1;
        EXPECT_EQ(played[1], chain[k].sound) << "match " << k + 1;
        EXPECT_EQ(banner().currentAnimation(1), chain[k].banner) << "match " << k + 1;
        EXPECT_EQ(board().comboIndex, static_cast<int32_t>(k));
        EXPECT_EQ(timerShown(), chain[k].timer) << "match " << k + 1;
        stepSeconds(1.5f);  // both stars have landed; the window is still open
        EXPECT_EQ(playUi().currentStar - starsBefore, 2 * chain[k].starValue)
            << "two stars on a 1-step path, match " << k + 1;
    }
    EXPECT_EQ(board().comboCount, 10);
}

// The chain's timer goes with the win: it does not stand on the empty board
// while the result (or, after the tutorial, the next level) comes.
TEST_F(PuzzleCombos, TheComboTimerLeavesWithTheLastPair) {
    playPairs(1);
    for (int k = 0; k < 4; ++k) matchPair(k);
    ASSERT_TRUE(timerShown());
    matchPair(4);
    stepSeconds(0.1f);
    EXPECT_EQ(board().outcome, LevelOutcome::Won);
    EXPECT_FALSE(timerShown());
}

TEST_F(PuzzleCombos, MatchesFourSecondsApartKeepTheChainAndFiveSecondsEndIt) {
    playPairs(1);
    matchPair(0);
    stepSeconds(4);
    EXPECT_EQ(matchPair(1)[1], "combo1");
    stepSeconds(2.5f);
    Image& progress = *board().comboTimer->findChild("Progress")->getComponent<Image>();
    EXPECT_NEAR(progress.fillAmount, 2.5f / 5, 0.01f);
    stepSeconds(2.6f);  // 5.1 s since the last match
    EXPECT_EQ(board().comboIndex, -1);
    EXPECT_FALSE(timerShown());
    EXPECT_EQ(matchPair(2)[1], "combo") << "a new chain";
    EXPECT_EQ(board().comboCount, 3) << "every match counts, chained or not";
}

class PuzzleStars : public HeadlessFixture {
  protected:
    static bool eaten(const GameObject& star) { return childActive(star, "Eat"); }
    // The stars of the first segment of the path drawn last.
    std::vector<ObjectRef> pathStars() {
        const GameObject& segment = *board().gameObject().findChild("Ways/WayNode");
        return {ObjectRef(segment.findChild("Star1")), ObjectRef(segment.findChild("Star2"))};
    }
    // Where in the drawing order the first drawable under an object comes.
    size_t drawnAt(const GameObject& object) {
        art::DrawList list;
        list.build(scene());
        const auto items = list.items();
        for (size_t i = 0; i < items.size(); ++i) {
            for (const GameObject* o = &items[i].drawable->gameObject(); o; o = o->parent()) {
                if (o == &object) return i;
            }
        }
        ADD_FAILURE() << object.name() << " is not drawn";
        return 0;
    }
};

TEST_F(PuzzleStars, StarsReappearAFrameLaterAndLandOneAfterAnotherNearestFirst) {
    playLevel(levelFromText(4, {"ab", "ab"}));
    tapPair(0, 0, 1, 0);  // one step up: a star at each tile
    const GameObject& segment = *board().gameObject().findChild("Ways/WayNode");
    const ObjectRef lower(segment.findChild("Star1"));
    const ObjectRef upper(segment.findChild("Star2"));
    ASSERT_TRUE(lower && upper);
    EXPECT_FALSE(lower->activeSelf());
    EXPECT_FALSE(upper->activeSelf());

    stepFrames(1);
    EXPECT_TRUE(lower->activeSelf());
    EXPECT_TRUE(upper->activeSelf());
    EXPECT_EQ(lower->parent(), &board().gameObject()) << "the stars outlive their segment";
    EXPECT_NEAR(lower->worldPosition().y, board().getPosition(0, 0).y, 1e-4);
    EXPECT_NEAR(upper->worldPosition().y, board().getPosition(1, 0).y, 1e-4);

    const int32_t starsBefore = playUi().currentStar;
    int frame = 1;
    int upperLanded = 0;
    int lowerLanded = 0;
    while ((!upperLanded || !lowerLanded) && frame < 120) {
        stepFrames(1);
        ++frame;
        if (!upperLanded && eaten(*upper.get())) upperLanded = frame;
        if (!lowerLanded && eaten(*lower.get())) lowerLanded = frame;
        if (upperLanded == frame || lowerLanded == frame) {
            EXPECT_EQ(playUi().currentStar - starsBefore, (upperLanded > 0) + (lowerLanded > 0))
                << "each landing adds the star's value, 1 on a first match";
        }
    }
    // The upper star is nearer the bar, so it leads; each waits 0.2 s, then flies 0.5 to 0.8 s.
    EXPECT_GE(upperLanded, 1 + 12 + 30);
    EXPECT_LE(upperLanded, 1 + 12 + 48 + 1);
    EXPECT_GE(lowerLanded - upperLanded, 4) << "0.07 s apart";
    EXPECT_LE(lowerLanded - upperLanded, 5);
    EXPECT_EQ(countSound("eat_star"), 2);
    EXPECT_FALSE(childActive(*upper.get(), "Sprite"));
    EXPECT_FALSE(childActive(*upper.get(), "Glow"));

    stepFrames(lowerLanded + 119 - frame);
    EXPECT_TRUE(lower);
    stepFrames(1);
    EXPECT_FALSE(lower) << "gone 2 s after its landing";
}

// A landed star bursts over the timer frame and the bar it lands on, and no
// star of a level is left on its result or in the next level.
TEST_F(PuzzleStars, BurstsDrawOverTheHudAndGoWithTheirLevel) {
    BoardJson timed = levelFromText(4, {"ab", "ab"});
    timed.duration = 60;
    playLevel(timed);
    tapPair(0, 0, 1, 0);
    const std::vector<ObjectRef> first = pathStars();
    stepSeconds(1.2f);
    ASSERT_TRUE(first[0] && eaten(*first[0].get()) && first[1] && eaten(*first[1].get()));
    const GameObject& hud = playUi().gameObject();
    const GameObject& burst = *first[1]->findChild("Eat");
    EXPECT_GT(drawnAt(burst), drawnAt(*hud.findChild(PlayUI::TIMER_PATH)));
    EXPECT_GT(drawnAt(burst), drawnAt(*hud.findChild("Top/StarBar")));

    tapPair(0, 1, 1, 1);  // the last pair: the level is won
    const std::vector<ObjectRef> last = pathStars();
    for (int frame = 0; frame < 600 && !popups().lastLevelComplete(); ++frame) stepFrames(1);
    ASSERT_TRUE(popups().lastLevelComplete()) << "the result never opened";
    for (const ObjectRef& star : last) EXPECT_FALSE(star) << "a star shows on the result";

    playLevel(levelFromText(5, {"ab", "ab"}));
    tapPair(0, 0, 1, 0);
    const std::vector<ObjectRef> flying = pathStars();
    stepSeconds(0.3f);
    ASSERT_TRUE(flying[0] && flying[1]);
    playLevel(levelFromText(6, {"ab", "ab"}));
    for (const ObjectRef& star : flying) EXPECT_FALSE(star) << "a star flies into the next level";
}

}  // namespace
}  // namespace tess
