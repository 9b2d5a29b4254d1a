// The authoring tool's tap modes: remove a tile's value, cycle it through the
// kinds and the rocket, or swap two tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_fixture.h"

namespace tess {
namespace {

using test::HeadlessFixture;
using test::levelFromText;

// Sets a click type on the board after the level has loaded, taps tiles and checks the grid, the
// values and the selection. In the modes covered here a tap edits the board instead of playing it:
// no turn is counted, no pair is matched and no selection remains afterwards.
class PuzzleTapModes : public HeadlessFixture {};

TEST_F(PuzzleTapModes, RemoveBlanksTheTileInPlace) {
    playLevel(levelFromText(3, {"aab"}));
    board().setClickType(Board::CLICK_REMOVE);
    Piece* p = tile(0, 0);
    tap(0, 0);
    EXPECT_EQ(p->number, NUMBER_NONE);
    EXPECT_EQ(tile(0, 0), p) << "the tile stays in its cell";
    EXPECT_FALSE(childActive(p->gameObject(), "Real"));
    EXPECT_EQ(board().currentFocus.get(), nullptr);
    EXPECT_EQ(countSound("select_item"), 0);
}

TEST_F(PuzzleTapModes, ChangeCyclesThroughTheKindsAndTheRocket) {
    playLevel(levelFromText(3, {"aab"}));
    // The third argument bounds the cycle: starting from 0, four taps give 1, 2, the rocket and
    // then 0 again.
    board().setSize(1, 3, 3);  // three kinds
    board().setClickType(Board::CLICK_CHANGE);
    std::vector<int32_t> values;
    for (int i = 0; i < 4; ++i) {
        tap(0, 0);
        values.push_back(tile(0, 0)->number);
        EXPECT_EQ(childActive(tile(0, 0)->gameObject(), "Rocket"), values.back() == NUMBER_ROCKET);
    }
    EXPECT_EQ(values, (std::vector<int32_t>{1, 2, NUMBER_ROCKET, 0}));
}

TEST_F(PuzzleTapModes, SwapExchangesTwoTilesEvenOfEqualValue) {
    playLevel(levelFromText(3, {"aba"}));
    board().setClickType(Board::CLICK_SWAP);
    Piece* left = tile(0, 0);
    Piece* middle = tile(0, 1);
    tapPair(0, 0, 0, 1);
    EXPECT_EQ(tile(0, 0), middle);
    EXPECT_EQ(tile(0, 1), left);
    EXPECT_EQ(board().currentFocus.get(), nullptr);
    // The first swap put the left tile at (0, 1), so this one exchanges it with the a at (0, 2).
    // In normal play these two neighbours would match and leave one tile.
    tapPair(0, 1, 0, 2);  // two a's: swapped, not matched
    EXPECT_EQ(tileCount(), 3);
    EXPECT_EQ(board().turn, 0);
    // The grid changes with the tap, but the object has to glide to its cell, so its position and
    // its own column are read only after the wait.
    stepSeconds(0.5f);
    stepFrames(1);
    EXPECT_NEAR(left->gameObject().worldPosition().x, board().getPosition(0, 2).x, 1e-4);
    EXPECT_EQ(left->col, 2);
}

TEST_F(PuzzleTapModes, AnUnknownModeIgnoresTheTap) {
    playLevel(levelFromText(3, {"aab"}));
    board().setClickType(9);
    tap(0, 0);
    EXPECT_EQ(tile(0, 0)->number, 0);
    EXPECT_EQ(board().currentFocus.get(), nullptr);
}

}  // namespace
}  // namespace tess
