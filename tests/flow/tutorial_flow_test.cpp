/*
 * Plays the tutorial board by tapping tiles as a player would and checks what follows its end. A
 * first tutorial, whether played or skipped, is saved as finished and leads on to level one, while
 * one replayed from the settings returns to the home screen. The shared fixture finds and taps one
 * pair at a time and counts the pairs until the board is empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow_rig.h"
#include "ui/popup_pause.h"

namespace tess::flow_test {
namespace {

class TutorialFlow : public GameFlowTest {
  protected:
    // Taps the pair the tutorial highlights, or else the first pair a path joins.
    bool matchOnePair() {
        Board& board = *game.board;
        std::vector<Piece*> tiles;
        std::vector<Piece*> highlighted;
        for (int r = 0; r < board.map.rows(); ++r) {
            for (int c = 0; c < board.map.cols(); ++c) {
                if (Piece* piece = board.map.at(r, c)) {
                    tiles.push_back(piece);
                    if (piece->isFocusTutorial) highlighted.push_back(piece);
                }
            }
        }
        // Exactly two highlighted tiles are used as they are. With any other number the search
        // below replaces them with the first two tiles of equal number that findWay can join.
        std::vector<Piece*> pair = highlighted;
        // The size test in the loop condition ends the outer loop once a pair is found, as the
        // break leaves only the inner one.
        for (size_t i = 0; pair.size() != 2 && i < tiles.size(); ++i) {
            for (size_t j = i + 1; j < tiles.size(); ++j) {
                if (tiles[i]->number == tiles[j]->number &&
                    board.findWay(*tiles[i], *tiles[j], false)) {
                    pair = {tiles[i], tiles[j]};
                    break;
                }
            }
        }
        if (pair.size() != 2) return false;
        const int before = tileCount();
        tap(pair[0]->gameObject());
        tap(pair[1]->gameObject());
        frames(5);
        // Success means exactly two tiles went, so a tap that was ignored or a pair that was not
        // accepted counts as a failure.
        return tileCount() == before - 2;
    }
    // Plays the board until it is empty; the number of pairs it took.
    int playToTheEnd() {
        // The limit of 50 and the stop at the first failed match keep a stuck board from looping
        // forever. Callers compare the returned count with the 7 pairs they expect.
        int pairs = 0;
        while (tileCount() > 0 && pairs < 50 && matchOnePair()) ++pairs;
        return pairs;
    }
};

enum class Ending { Played, Skipped };

class FirstTutorial : public TutorialFlow, public ::testing::WithParamInterface<Ending> {};

TEST_P(FirstTutorial, EndingTheFirstTutorialSavesItAndLevelOneFollows) {
    launchPastLoading();
    ASSERT_EQ(game.board->boardData.index, 0);
    ASSERT_TRUE(onPlay());
    if (GetParam() == Ending::Played) {
        EXPECT_EQ(playToTheEnd(), 7);
        EXPECT_EQ(tileCount(), 0);
    } else {
        tap(child(game.playUi->gameObject(), "Tutorial/Skip"));
    }
    EXPECT_EQ(prefs->readInt(keys::TUT_FINISH, 0), 1);
    EXPECT_FALSE(isShown(game.playUi->tutorial));

    advance(2.1f);
    EXPECT_TRUE(onPlay());
    EXPECT_EQ(game.board->levelIndex, 1);
    EXPECT_EQ(game.board->boardData.index, 1);
    EXPECT_EQ(tileCount(), 4);
    EXPECT_TRUE(openPopups().empty());
    EXPECT_TRUE(game.playUi->gameObject().findChild(PlayUI::TOP_BAR)->activeSelf());

    // The next launch knows the tutorial is done.
    launchPastLoading();
    EXPECT_TRUE(onHome());
}

INSTANTIATE_TEST_SUITE_P(Endings, FirstTutorial, ::testing::Values(Ending::Played, Ending::Skipped),
                         [](const auto& info) {
                             return std::string(info.param == Ending::Played ? "Played"
                                                                             : "Skipped");
                         });

TEST_F(TutorialFlow, ATutorialReplayedFromTheSettingsEndsOnTheHomeScreen) {
    prefs->writeInt(keys::LEVEL_UNLOCKED, 3);
    launchHome();
    tap("Setting");
    tapOnPopup(onlyPopup<PopupPause>(), "Tutorial");
    EXPECT_TRUE(openPopups().empty());
    ASSERT_TRUE(onPlay());
    ASSERT_EQ(game.board->boardData.index, 0);

    EXPECT_EQ(playToTheEnd(), 7);
    EXPECT_TRUE(onHome());
    EXPECT_EQ(game.uiManager->playNowText->text, "LEVEL 3");
    // Longer than the 2.1 seconds after which the first tutorial's test finds level one running,
    // so a delayed start of a level would show up here.
    advance(2.5f);
    EXPECT_TRUE(onHome());
    EXPECT_TRUE(openPopups().empty());
}

}  // namespace
}  // namespace tess::flow_test
