/*
 * Exercises the board on its own: cell positions, level set-up, camera size, themes, shuffled
 * starts, level loading, clearing and the search for joinable pairs. Records are written as rows
 * from the top down, while tile(r, c) counts rows from the bottom, so the last row written is row
 * 0. A test passes its record to processLevel or playLevel and then reads the pieces, the
 * preferences or the camera. Preferences and stored levels have to be written before the call that
 * uses them.
 */
#include "game/board/board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/camera.h"
#include "engine/drawables.h"
#include "engine/log.h"
#include "support/play_fixture.h"
#include "tools/levelgen/level_generate.h"

namespace tess {
namespace {

using test::PlayFixture;
using test::recordFromRows;

class BoardTest : public PlayFixture {};

// Compares x and y only, with a small tolerance for float rounding.
void expectAt(Vec3 actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-4f);
    EXPECT_NEAR(actual.y, y, 1e-4f);
}

// Four columns have three gaps of 1.6, so the outer ones lie 2.4 from the centre; three rows have
// two gaps, giving 1.6. Three quarters of a cell is 1.2.
TEST_F(BoardTest, GetPositionCentresTheGridAndPutsTheRingThreeQuartersOut) {
    // Moved off the origin so that a position which ignores the board's own place would fail.
    board->gameObject().setWorldPosition({1, 2, 0});
    board->playLevel(recordFromRows({{0, 1, 2, 3}, {3, 2, 1, 0}, {4, 4, 5, 5}}));
    // 3 rows x 4 columns, cells 1.6 apart, centred on (1, 2).
    expectAt(board->getPosition(0, 0), 1 - 2.4f, 2 - 1.6f);
    expectAt(board->getPosition(2, 3), 1 + 2.4f, 2 + 1.6f);
    // Top ring row: 0.75 of a cell plus 0.1 above the top row; bottom: 0.75 below.
    expectAt(board->getPosition(3, 1), 1 - 0.8f, 2 + 1.6f + 1.2f + 0.1f);
    expectAt(board->getPosition(-1, 1), 1 - 0.8f, 2 - 1.6f - 1.2f);
    // Left and right ring columns: 0.75 of a cell out, no extra.
    expectAt(board->getPosition(1, -1), 1 - 2.4f - 1.2f, 2);
    expectAt(board->getPosition(1, 4), 1 + 2.4f + 1.2f, 2);
    // A ring corner is out on both axes: 2.4 + 1.2 = 3.6 across and 1.6 + 1.2 = 2.8 down.
    expectAt(board->getPosition(-1, -1), 1 - 3.6f, 2 - 2.8f);
}

TEST_F(BoardTest, ProcessLevelPlacesEveryTileInItsCellWithItsValueAndOrder) {
    BoardJson record = recordFromRows({{2, -3, 2}, {0, 1, -1}, {0, 1, -1}});
    record.index = 42;  // the board stamps its own level number
    // Differs from the record's 42 so that the check on boardData.index below can tell which
    // number was kept.
    board->levelIndex = 6;
    board->processLevel(record);
    EXPECT_EQ(board->ROW, 3);
    EXPECT_EQ(board->COL, 3);
    // Nine cells less the one that holds -3, the empty value.
    EXPECT_EQ(tileCount(), 8);
    EXPECT_EQ(tile(2, 1), nullptr);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const Piece* p = tile(r, c);
            if (!p) continue;
            // The record stores rows from the bottom up, each from left to right, so cell (2, 1)
            // is entry 3 * 2 + 1 = 7.
            EXPECT_EQ(p->number, record.pieces[static_cast<size_t>(3 * r + c)]);
            EXPECT_EQ(p->row, r);
            EXPECT_EQ(p->col, c);
            EXPECT_EQ(p->gameObject().parent(), &board->gameObject());
            expectAt(p->gameObject().worldPosition(), board->getPosition(r, c).x,
                     board->getPosition(r, c).y);
            // The order falls by one with each row upward: 50 for row 0, 48 for row 2.
            EXPECT_EQ(p->gameObject().findChild("Square")->getComponent<Sprite>()->orderInLayer,
                      50 - r);
        }
    }
    EXPECT_EQ(board->boardData.index, 6);
    EXPECT_EQ(board->turn, 0);  // set-up starts the first turn
    // Rockets show their rocket; animals their skin.
    EXPECT_TRUE(tile(0, 2)->getRocketObject()->activeSelf());
    EXPECT_FALSE(tile(0, 2)->gameObject().findChild("Real")->activeSelf());
    // This tile has value 1 and shows skin "animal02", so the skin's number is one above the
    // value.
    EXPECT_EQ(tile(0, 1)
                  ->gameObject()
                  .findChild("Real/Skeleton")
                  ->getComponent<SkeletonAnimation>()
                  ->skin(),
              "animal02");
}

TEST_F(BoardTest, CameraSizeFollowsTheColumnCount) {
    struct Case {
        int32_t cols;
        float size;
    };
    for (const Case k :
         {Case{3, 9.4f}, Case{5, 9.4f}, Case{6, 11.5f}, Case{7, 12.8f}, Case{8, 13.0f}}) {
        BoardJson record;
        record.R = 2;
        record.C = k.cols;
        // Both rows get the same values, so every column holds a pair of neighbours and the board
        // has a move from the start.
        for (int i = 0; i < 2 * k.cols; ++i) record.pieces.push_back(i % k.cols);
        board->playLevel(record);
        EXPECT_FLOAT_EQ(built.camera->orthographicSize, k.size) << k.cols << " columns";
    }
}

TEST_F(BoardTest, ThemeIsTheLevelsOwnOnFirstPlayAndADrawnOneOnReplay) {
    const BoardJson record = recordFromRows({{0, 0}});
    struct Case {
        int32_t level;
        int32_t hasPlayed;
        int32_t maxLevel;
        int32_t expected;  // -2: drawn at random below maxLevel
    };
    // On a first play the theme is one less than the level: 1 gives 0 and 2 gives 1. Level 103
    // gives 0 again, so the numbering wraps round. The last row is a replay with maxlevel 0, which
    // must still yield a usable theme, 0.
    for (const Case k : {Case{0, 0, 0, -1}, Case{1, 0, 0, 0}, Case{2, 0, 0, 1}, Case{103, 0, 0, 0},
                         Case{5, 1, 0, 0}}) {
        prefs->writeInt("hasplayed_" + std::to_string(k.level), k.hasPlayed);
        prefs->writeInt("maxlevel", k.maxLevel);
        BoardJson level = record;
        level.index = k.level;
        board->playLevel(level);
        EXPECT_EQ(board->currentTheme, k.expected) << "level " << k.level;
    }
    std::set<int32_t> drawn;
    for (int i = 0; i < 200; ++i) {
        // Written again before each play, so nothing that a play may store can change the
        // conditions of the next draw.
        prefs->writeInt("hasplayed_9", 1);
        prefs->writeInt("maxlevel", 10);
        BoardJson level = record;
        level.index = 9;
        board->playLevel(level);
        drawn.insert(board->currentTheme);
    }
    // A set is sorted, so its ends are the lowest and highest theme drawn. With maxlevel 10 they
    // must be 0 and 9, the limit itself excluded. If the draws are even, 200 of them miss a given
    // end with a chance of 0.9^200, below one in a billion.
    EXPECT_EQ(*drawn.begin(), 0);
    EXPECT_EQ(*drawn.rbegin(), 9);
}

TEST_F(BoardTest, LevelZeroTilesUseThemeZero) {
    BoardJson level = recordFromRows({{3, 3}});
    level.index = 0;
    board->playLevel(level);
    advance(1.0f);  // the theme swap animation applies the look
    // The theme test above expects currentTheme -1 for level 0; the tiles must show theme 0 all
    // the same.
    EXPECT_EQ(tile(0, 0)->nextTheme, 0);
    EXPECT_EQ(tile(0, 0)
                  ->gameObject()
                  .findChild("Real/Skeleton")
                  ->getComponent<SkeletonAnimation>()
                  ->skeletonData()
                  .name,
              "theme0");
}

TEST_F(BoardTest, RandomStartPositionsKeepTheOccupiedCellsAndLeaveAMove) {
    BoardJson record =
        recordFromRows({{0, 1, 2, 3, -3}, {4, 5, 6, 7, 0}, {1, 2, 3, 4, 5}, {6, 7, -3, -3, -3}});
    record.needRandomPos = true;
    // A multiset, because values repeat and a shuffle that lost or doubled one copy would go
    // unnoticed in a plain set.
    std::multiset<int32_t> values;
    std::set<std::pair<int, int>> cells;
    for (int r = 0; r < record.R; ++r) {
        for (int c = 0; c < record.C; ++c) {
            const int32_t v = record.pieces[static_cast<size_t>(record.C * r + c)];
            if (v == NUMBER_NONE) continue;
            values.insert(v);
            cells.insert({r, c});
        }
    }
    // The outcome is random, so the rules are checked over twenty starts against the same values
    // and cells.
    for (int round = 0; round < 20; ++round) {
        board->playLevel(record);
        std::multiset<int32_t> seenValues;
        std::set<std::pair<int, int>> seenCells;
        for (int r = 0; r < record.R; ++r) {
            for (int c = 0; c < record.C; ++c) {
                if (const Piece* p = tile(r, c)) {
                    seenValues.insert(p->number);
                    seenCells.insert({r, c});
                    // A moved tile has to know its new cell; the board and the piece each keep the
                    // position, and the two must agree.
                    EXPECT_EQ(p->row, r);
                    EXPECT_EQ(p->col, c);
                }
            }
        }
        EXPECT_EQ(seenValues, values);
        EXPECT_EQ(seenCells, cells);
        // False means that at least one pair can be joined as the board stands.
        EXPECT_FALSE(board->checkNeedSwap());
    }
}

TEST_F(BoardTest, LevelsLoadByIndexAndAdvanceRestartAndStepBack) {
    for (int n = 0; n <= 3; ++n) {
        // Each level holds its own number as tile value, so a tile tells which stored level was
        // loaded.
        BoardJson record = recordFromRows({{n, n}});
        writeLevel(n, record);
    }
    // Caps the stored levels at 3, which is why the request for level 8 below gets the tiles of
    // level 3.
    board->gameObject().getComponent<LevelGenerate>()->MAX_LEVEL = 3;

    const auto loaded = board->loadLevel(8);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->index, 8);  // the content of the last stored level, under its own number
    EXPECT_EQ(loaded->pieces[0], 3);

    board->playLevel(2);
    EXPECT_EQ(board->levelIndex, 2);
    EXPECT_EQ(tile(0, 0)->number, 2);
    board->nextLevel();
    EXPECT_EQ(board->levelIndex, 3);
    EXPECT_EQ(tile(0, 0)->number, 3);
    // Three steps back from level 3 go to 2, then 1, and the last one stays at 1.
    board->prevLevel();
    board->prevLevel();
    board->prevLevel();
    EXPECT_EQ(board->levelIndex, 1);  // never below level 1
    EXPECT_EQ(tile(0, 0)->number, 1);
    board->resetGame();
    EXPECT_EQ(board->levelIndex, 1);
    EXPECT_EQ(board->boardData.index, 1);
}

TEST_F(BoardTest, AMissingOrMalformedRecordIsNotPlayed) {
    writeLevel(1, recordFromRows({{4, 4}}));
    board->playLevel(1);
    // Two rows by two columns need four pieces, but the record lists two. Level 7, tried next, is
    // not written by this test.
    writeLevel(2, "{\"R\":2,\"C\":2,\"pieces\":[1,1]}");
    LogCapture log;
    board->playLevel(2);
    board->playLevel(7);
    EXPECT_TRUE(log.contains("Load failed "));
    // The board still holds level 1's tiles.
    EXPECT_EQ(tile(0, 0)->number, 4);
    EXPECT_EQ(tileCount(), 2);
    // The board must still get through a frame after the refused loads.
    scene->step(FRAME);
}

TEST_F(BoardTest, AnAllEmptyRecordFinishesAtOnce) {
    BoardJson record = recordFromRows({{-3, -3}, {-3, -3}});
    record.index = 4;
    board->levelIndex = 4;
    // Set to the level being played, so finishing it must raise the value to 5. No frame is
    // stepped, so this has to happen inside playLevel.
    prefs->writeInt("level_unlocked", 4);
    board->playLevel(record);
    EXPECT_EQ(prefs->readInt("level_unlocked"), 5);
}

TEST_F(BoardTest, DestroyBoardRemovesTilesAndDropsTheSelection) {
    board->playLevel(recordFromRows({{1, 2}, {2, 1}}));
    // A reference that turns false once its object is destroyed, so it can be tested where a plain
    // pointer could not.
    const ObjectRef first(&tile(0, 0)->gameObject());
    board->currentFocus = tile(0, 0);
    board->destroyBoard();
    EXPECT_EQ(tileCount(), 0);
    EXPECT_FALSE(first);
    EXPECT_FALSE(board->currentFocus);
    // Destroyed objects leave the scene at the end of a frame, so the search for leftover children
    // comes after one.
    scene->step(FRAME);
    EXPECT_EQ(board->gameObject().findChild("Piece"), nullptr);
}

TEST_F(BoardTest, SwapOfASingleTileLeavesItAndArrangeOrdersByRow) {
    BoardJson single = recordFromRows({{-3, -3}, {-3, 5}});
    board->processLevel(single);
    // With one tile there is no partner to trade places with; the call must still return and leave
    // the tile in its cell.
    board->swapPosition(false, true);
    ASSERT_NE(tile(0, 1), nullptr);
    EXPECT_EQ(tile(0, 1)->row, 0);

    BoardJson tall;
    tall.R = 10;
    tall.C = 1;
    for (int i = 0; i < 10; ++i) tall.pieces.push_back(i / 2);
    board->processLevel(tall);
    board->doArrange(false);
    auto order = [&](int r) {
        return tile(r, 0)->gameObject().findChild("Square")->getComponent<Sprite>()->orderInLayer;
    };
    // The same rule as at set-up, 50 minus the row: 50 for row 0 and 41 for row 9.
    EXPECT_EQ(order(0), 50);
    EXPECT_EQ(order(9), 41);
}

// The search reads a snapshot of the cells kept between calls; every kind of
// edit in between must reach it.
TEST_F(BoardTest, TheSearchSeesEveryEditMadeBetweenTwoOfItsCalls) {
    // Two 7s walled in on a full board, the 8 between them the only way.
    board->processLevel(recordFromRows({{-3, 0, 1, 2, 3},
                                        {4, 5, 6, 9, 10},
                                        {11, 7, 8, 7, 12},
                                        {13, 14, 15, 16, 17},
                                        {18, 19, 0, 1, 2}}));
    // This first search matters beyond its result: it makes the board take its snapshot, so the
    // next one would fail if the removal did not reach it.
    ASSERT_FALSE(board->findWay(*tile(2, 1), *tile(2, 3), false));
    board->destroyPiece(tile(2, 2), false);
    EXPECT_TRUE(board->findWay(*tile(2, 1), *tile(2, 3), false)) << "a tile taken away";

    board->processLevel(recordFromRows({{0, 1}}));
    ASSERT_TRUE(board->checkNeedSwap());
    // Turns the pair 0, 1 into 0, 0, two equal neighbours that can be joined.
    board->setPieceNumber(0, 1, 0);
    EXPECT_FALSE(board->checkNeedSwap()) << "a tile's value changed";

    board->processLevel(recordFromRows({{0, 1, 2}, {3, 4, 5}}));
    ASSERT_TRUE(board->checkNeedSwap());
    // The 1 and the full row below block the inner ways, so the two 0s can only be joined round
    // the outside of the top row.
    board->processLevel(recordFromRows({{0, 1, 0}, {3, 4, 5}}));
    EXPECT_FALSE(board->checkNeedSwap()) << "another level";
}

}  // namespace
}  // namespace tess
