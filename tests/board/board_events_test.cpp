// What the board announces to the screens above it, seen on a board whose
// scene has no play screen and no popups: the test stands in for them.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/board/board.h"
#include "support/play_fixture.h"

namespace tess {
namespace {

using test::PlayFixture;
using test::recordFromRows;

// Gives the board an object for its stars to fly to, as no play screen supplies one here.
class BoardEvents : public PlayFixture {
  protected:
    BoardEvents() { board->starTarget = &scene->createObject("StarBar"); }

    // Takes the record by value, so stamping the level number leaves the caller's copy alone. The
    // number is what the callbacks later report.
    void play(BoardJson record, int32_t index) {
        record.index = index;
        board->playLevel(record);
        advance(FRAME);
    }
    // Searches row by row from row 0 and returns the first tile with a bomb, or null if there is
    // none, so callers need not know which cell the bomb was given to.
    Piece* bombTile() const {
        for (int r = 0; r < board->map.rows(); ++r) {
            for (int c = 0; c < board->map.cols(); ++c) {
                if (Piece* p = tile(r, c); p && p->hasBomb()) return p;
            }
        }
        return nullptr;
    }
};

// The arguments of onVictoryDue that the test compares; the third one is ignored.
struct Victory {
    int32_t level;
    int32_t comboCount;
};

TEST_F(BoardEvents, AWonLevelAnnouncesItsRecordEachLandedStarAndThenItsResult) {
    std::vector<int32_t> started;
    std::vector<int32_t> earned;
    int landingsAsked = 0;
    std::vector<Victory> victories;
    board->onLevelStarted = [&](const BoardJson& level) { started.push_back(level.index); };
    // Counts the requests and returns a fixed point, so each star has somewhere to land.
    board->starLandingPoint = [&](int32_t) -> std::optional<Vec3> {
        ++landingsAsked;
        return Vec3{3, 4, 0};
    };
    board->onStarEarned = [&](int32_t comboX) { earned.push_back(comboX); };
    board->onVictoryDue = [&](const BoardJson& level, int32_t comboCount, int32_t) {
        victories.push_back({level.index, comboCount});
    };

    // The board is a single pair of neighbours, so two clicks clear it and win the level.
    play(recordFromRows({{0, 0}}), 6);
    EXPECT_EQ(started, std::vector<int32_t>{6});
    tile(0, 0)->onClickPiece();
    tile(0, 1)->onClickPiece();
    ASSERT_EQ(board->outcome, LevelOutcome::Won);
    // The two waits bracket the announcement: nothing may come by 1.4 s, and exactly one result
    // must have come by 1.9 s.
    advance(1.4f);
    EXPECT_TRUE(victories.empty()) << "the result waits for the stars";
    advance(0.5f);
    ASSERT_EQ(victories.size(), 1u);
    EXPECT_EQ(victories[0].level, 6);
    EXPECT_EQ(victories[0].comboCount, 1);
    EXPECT_EQ(earned, (std::vector<int32_t>{1, 1})) << "a one-step path: two stars worth one";
    EXPECT_EQ(landingsAsked, 2);
}

TEST_F(BoardEvents, ALostLevelAnnouncesItsResultTwoSecondsAfterTheLoss) {
    std::vector<int32_t> failures;
    std::vector<LossCause> losses;
    board->onLost = [&](LossCause cause) { losses.push_back(cause); };
    board->onFailureDue = [&](int32_t level) { failures.push_back(level); };
    play(recordFromRows({{0, 0}, {1, 1}}), 4);

    // Called directly, so the test need not play the level's clock down. The checks at 1.9 s and
    // 2.1 s enclose the two-second delay.
    board->onOverTime();
    EXPECT_EQ(losses, std::vector<LossCause>{LossCause::TimeUp});
    advance(1.9f);
    EXPECT_TRUE(failures.empty());
    advance(0.2f);
    EXPECT_EQ(failures, std::vector<int32_t>{4});
}

TEST_F(BoardEvents, WhileAPopupHoversTapsAndTheFuseWait) {
    // The callback captures this flag by reference, so changing it later uncovers the board
    // without installing a new callback.
    bool covered = true;
    board->hasPopupHovering = [&] { return covered; };
    BoardJson record = recordFromRows({{0, 0}, {1, 1}});
    record.bombs = {{0, 90.0f}};
    play(record, 5);
    Piece* bomb = bombTile();
    ASSERT_NE(bomb, nullptr);

    // Read after the first frame, with the popup already hovering, so the two seconds that follow
    // must leave it unchanged.
    const float fuse = bomb->getBombTime();
    advance(2);
    tile(1, 0)->onClickPiece();
    EXPECT_FLOAT_EQ(bomb->getBombTime(), fuse);
    EXPECT_EQ(board->currentFocus.get(), nullptr);

    // The same tap is repeated once uncovered, which shows that the popup alone had blocked it.
    covered = false;
    advance(1);
    tile(1, 0)->onClickPiece();
    EXPECT_LT(bomb->getBombTime(), fuse);
    EXPECT_EQ(board->currentFocus.get(), tile(1, 0));
}

TEST_F(BoardEvents, TheTutorialClearsItsTextShowsTheStepsAndIsHiddenWhenSkipped) {
    std::vector<std::optional<int32_t>> texts;
    int hidden = 0;
    board->onTutorialText = [&](std::optional<int32_t> text) { texts.push_back(text); };
    board->onTutorialHidden = [&] { ++hidden; };
    // Level number 0 brings up the tutorial. The empty text must come before step 0, because it
    // clears whatever was shown earlier.
    play(recordFromRows({{2, 5, 2}, {6, 1, 7}, {0, -3, 0}, {6, 5, 1}, {7, 3, 3}}), 0);

    EXPECT_EQ(texts, (std::vector<std::optional<int32_t>>{std::nullopt, 0}));
    EXPECT_EQ(hidden, 0);
    board->skipTutorial();
    EXPECT_EQ(hidden, 1);
}

}  // namespace
}  // namespace tess
