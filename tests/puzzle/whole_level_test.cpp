// Whole levels played through the headless play scene by a patient player who
// waits for the board to rest and then matches the first joinable pair: one
// level won through shifts, a bomb, a rocket pair and a long combo chain, and
// levels lost to a bomb and to the timer.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/headless_fixture.h"

namespace tess {
namespace {

using test::HeadlessFixture;
using test::levelFromText;

// matchNext() drives the play: it steps frames until atRest() holds, takes a pair from
// joinablePair() and clicks both tiles.
class PuzzleWholeLevel : public HeadlessFixture {
  protected:
    // The board rests when the turn is unlocked and every tile both knows its own cell and is
    // drawn there. A tile still sliding fails on its position even if its row and column are
    // already up to date.
    bool atRest() {
        if (board().isTurnLocked()) return false;
        for (int32_t r = 0; r < board().ROW; ++r) {
            for (int32_t c = 0; c < board().COL; ++c) {
                const Piece* p = tile(r, c);
                if (!p) continue;
                const Vec3 at = p->gameObject().worldPosition();
                const Vec3 cell = board().getPosition(r, c);
                if (p->row != r || p->col != c || std::hypot(at.x - cell.x, at.y - cell.y) > 1e-4f)
                    return false;
            }
        }
        return true;
    }
    // The first joinable pair in row-major order, a rocket pair before any other.
    std::optional<std::pair<Piece*, Piece*>> joinablePair(bool avoidBombs) {
        // Cells are numbered along the rows, so with 6 columns index 8 is row 1, column 2.
        const int32_t cells = board().ROW * board().COL;
        for (const bool rockets : {true, false}) {
            for (int32_t a = 0; a < cells; ++a) {
                Piece* p = tile(a / board().COL, a % board().COL);
                // Skips tiles that belong to the other pass: ordinary ones while rockets is true,
                // rockets while it is false.
                if (!p || (p->number == NUMBER_ROCKET) != rockets) continue;
                if (avoidBombs && p->hasBomb()) continue;
                // Starting after a tries a pair once and keeps a tile from being matched with
                // itself.
                for (int32_t b = a + 1; b < cells; ++b) {
                    Piece* q = tile(b / board().COL, b % board().COL);
                    if (!q || q->number != p->number || (avoidBombs && q->hasBomb())) continue;
                    if (board().findWay(*p, *q, false)) return std::make_pair(p, q);
                }
            }
        }
        return std::nullopt;
    }
    // Waits (at most 5 s) for the board to rest, then matches a pair and lets
    // the turn that follows begin.
    void matchNext(bool avoidBombs = false) {
        // This frame runs even if the board looks settled, so whatever the previous clicks set
        // going has a frame to start before the first check.
        stepFrames(1);
        for (int frame = 0; frame < 300 && !atRest(); ++frame) stepFrames(1);
        // A failed ASSERT leaves this method but not the test that called it, so the caller's loop
        // goes on.
        ASSERT_TRUE(atRest());
        const auto pair = joinablePair(avoidBombs);
        ASSERT_TRUE(pair) << "nothing to match";
        pair->first->onClickPiece();
        pair->second->onClickPiece();
        // Looked at after each match and then kept, since a bomb tile may itself be matched away
        // later.
        sawBomb_ = sawBomb_ || anyBomb();
    }
    bool anyBomb() {
        for (int32_t r = 0; r < board().ROW; ++r) {
            for (int32_t c = 0; c < board().COL; ++c) {
                if (const Piece* p = tile(r, c); p && p->hasBomb()) return true;
            }
        }
        return false;
    }
    std::vector<std::string> comboSounds() const {
        std::vector<std::string> combos;
        for (const std::string& s : sounds()) {
            if (s.starts_with("combo")) combos.push_back(s);
        }
        return combos;
    }

    bool sawBomb_ = false;
};

TEST_F(PuzzleWholeLevel, ALevelWithShiftsABombARocketPairAndAComboChainIsWon) {
    // The 24 tiles make 12 pairs, but 11 matches are enough because the rocket match clears an
    // ordinary pair as well. The fuse of 100 s leaves time to win before the bomb goes off.
    BoardJson level = levelFromText(12, {"RaabbR", "cddeec", "ffgghh", "iijjkk"});
    level.dirs = {{0, Board::DIR_LEFT}, {5, Board::DIR_DOWN}};
    level.bombs = {{1, 100}};
    writeLevel(12, level);
    const std::optional<BoardJson> loaded = board().loadLevel(12);  // as the level map asks
    ASSERT_TRUE(loaded);
    playLevel(*loaded);

    // The rockets, joinable along the top ring, go first and take a pair with them.
    for (int match = 0; match < 11 && board().outcome == LevelOutcome::Playing; ++match) {
        matchNext();
        if (match == 0) {
            // The rocket match leaves the turn locked when matchNext() returns; the next call
            // waits in atRest() until it is released.
            EXPECT_TRUE(board().isTurnLocked());
        }
    }
    ASSERT_EQ(board().outcome, LevelOutcome::Won);
    EXPECT_EQ(tileCount(), 0);
    EXPECT_EQ(board().turn, 11);
    EXPECT_EQ(board().comboCount, 11);
    EXPECT_TRUE(sawBomb_) << "a bomb was armed at turn 1";
    EXPECT_EQ(countSound("bomb_explosion"), 0);
    EXPECT_EQ(countSound("rocket_flying"), 2);
    EXPECT_EQ(countSound("rocket_explosion"), 2);
    // Match n plays combo sound n - 1, the first without a number. The ninth reaches combo8, and
    // the tenth and eleventh repeat it.
    EXPECT_EQ(comboSounds(),
              (std::vector<std::string>{"combo", "combo1", "combo2", "combo3", "combo4", "combo5",
                                        "combo6", "combo7", "combo8", "combo8", "combo8"}));

    stepSeconds(1.5f);
    ASSERT_TRUE(popups().lastLevelComplete());
    EXPECT_EQ(popups().lastLevelComplete()->level.index, 12);
    EXPECT_EQ(popups().lastLevelComplete()->comboCount, 11);
    EXPECT_EQ(popups().lastLevelComplete()->starCount, playUi().currentStar);
    EXPECT_GT(playUi().currentStar, 0);
    EXPECT_EQ(prefs().readInt("level_unlocked"), 13);
    EXPECT_EQ(prefs().readInt("hasplayed_12"), 1);
    EXPECT_EQ(prefs().readInt("hascomplete_12"), 1);
    EXPECT_EQ(prefs().readInt("maxlevel"), 12);
    EXPECT_TRUE(sent("first_play_12"));
    EXPECT_TRUE(sent("first_complete_play_12"));
    EXPECT_FALSE(sent("first_fail_play_12"));
}

TEST_F(PuzzleWholeLevel, ALevelIsLostToItsBombOrItsTimer) {
    struct Case {
        const char* name;
        float fuse;      // 0: no bomb
        float duration;  // 0: no time limit
        float lostAt;
    };
    // Both cases play level 25 in one scene, so prefs, sounds and sent events carry over. That is
    // why one run can expect both first_fail_play_25 and re_fail_play_25, and why explosions are
    // counted as a difference.
    for (const Case k : {Case{"bomb", 6, 0, 6}, Case{"timer", 0, 8, 8}}) {
        BoardJson level = levelFromText(25, {"aabbcc", "ddeeff"});
        if (k.fuse > 0) level.bombs = {{0, k.fuse}};
        level.duration = k.duration;
        const int explosions = countSound("bomb_explosion");
        const double start = scene().time();
        playLevel(level);
        // Bomb tiles are passed over, so the bomb stays on the board until its fuse runs out.
        matchNext(true);
        matchNext(true);
        // The extra second bounds the wait: if the loss never comes, the loop still ends and the
        // outcome check fails.
        while (board().outcome == LevelOutcome::Playing && scene().time() - start < k.lostAt + 1) {
            stepFrames(1);
        }
        EXPECT_EQ(board().outcome, LevelOutcome::Lost) << k.name;
        EXPECT_NEAR(scene().time() - start, k.lostAt, 2.5 * FRAME) << k.name;
        EXPECT_EQ(countSound("bomb_explosion") - explosions, k.fuse > 0 ? 1 : 0) << k.name;
        // 12 tiles less two matches of two leave 8, so the explosion itself removes none.
        EXPECT_EQ(tileCount(), 8) << k.name;
        stepSeconds(2);
        EXPECT_EQ(popups().lastLevelFailed(), 25) << k.name;
        EXPECT_FALSE(popups().lastLevelComplete()) << k.name;
    }
    EXPECT_TRUE(sent("first_fail_play_25"));
    EXPECT_TRUE(sent("re_fail_play_25"));
    EXPECT_EQ(prefs().readInt("hasfailed_25"), 1);
    EXPECT_EQ(prefs().readInt("level_unlocked", -1), -1) << "a loss unlocks nothing";
    EXPECT_FALSE(sent("first_complete_play_25"));
}

}  // namespace
}  // namespace tess
