/*
 * Follows the way from the home screen through the level target popup into a running level, and
 * back out by closing. The unlocked level is saved before the launch, and the tests then check
 * which popup, screen and board are showing.
 */
#include <gtest/gtest.h>

#include "flow_rig.h"
#include "ui/map_popup.h"
#include "ui/popup_level_target.h"

namespace tess::flow_test {
namespace {

using PlayFlow = GameFlowTest;

TEST_F(PlayFlow, PlayOnHomeOpensTheTargetOfTheUnlockedLevel) {
    prefs->writeInt(keys::LEVEL_UNLOCKED, 2);
    launchHome();
    tap("Play");
    PopupLevelTarget& target = onlyPopup<PopupLevelTarget>();
    EXPECT_EQ(target.level.index, 2);
    EXPECT_EQ(titleOf(target), "LEVEL 2");
    EXPECT_TRUE(popups().hasPopupHovering());
}

TEST_F(PlayFlow, ClosingTheTargetLeavesTheHomeScreenAsItWas) {
    launchHome();
    tap("Play");
    tapOnPopup(onlyPopup<PopupLevelTarget>(), "Close");
    frames(1);
    EXPECT_TRUE(openPopups().empty());
    EXPECT_TRUE(onHome());
    EXPECT_FALSE(isShown(game.uiManager->board));
    // Opening and closing the target leaves one gold bar request, so the two have to balance.
    EXPECT_EQ(popups().goldBarRequestCount(), 1);
}

TEST_F(PlayFlow, TheTargetsPlayStartsItsLevelOnThePlayScreen) {
    prefs->writeInt(keys::LEVEL_UNLOCKED, 2);
    launchHome();
    tap("Play");
    tapOnPopup(onlyPopup<PopupLevelTarget>(), "Play");
    EXPECT_TRUE(openPopups().empty());
    EXPECT_TRUE(onPlay());
    EXPECT_TRUE(isShown(game.uiManager->board));
    EXPECT_EQ(game.board->levelIndex, 2);
    EXPECT_EQ(tileCount(), 6);
    EXPECT_TRUE(isShown(game.playUi->bottomButton));
    EXPECT_TRUE(game.playUi->gameObject().findChild(PlayUI::TOP_BAR)->activeSelf());
    // The gold bar belongs to the home screen here and is gone once play starts.
    EXPECT_FALSE(isShown(popups().goldBar));

    // The clock is compared with itself a second later, which shows that the level runs and is not
    // merely displayed.
    const float start = game.playUi->currentTimeSecond();
    advance(1);
    EXPECT_LT(game.playUi->currentTimeSecond(), start);
}

TEST_F(PlayFlow, PlayFromTheTargetClosesAnOpenMapAndStartsTheChosenLevel) {
    prefs->writeInt(keys::LEVEL_UNLOCKED, 3);
    launchHome();
    tap("Map");
    // The map opens the target of a level it shows, here one below the unlocked.
    popups().showLevelTarget(*game.board->loadLevel(1));
    ASSERT_EQ(openPopups().size(), 2u);
    // The target was opened last and is therefore at the back of the list, above the map.
    tapOnPopup(*openPopups().back(), "Play");
    EXPECT_TRUE(openPopups().empty());
    EXPECT_EQ(scene->instance<MapPopup>(), nullptr);
    EXPECT_EQ(game.board->levelIndex, 1);
    EXPECT_TRUE(onPlay());
}

TEST_F(PlayFlow, TheTargetHidesThePlayScreensBarsWhileItIsOpen) {
    launchHome();
    // Shown by hand, since bars that were already hidden would pass the checks without the target
    // doing anything.
    game.playUi->show();
    tap("Play");
    EXPECT_FALSE(game.playUi->bottomButton->activeSelf());
    EXPECT_FALSE(game.playUi->gameObject().findChild(PlayUI::TOP_BAR)->activeSelf());
}

}  // namespace
}  // namespace tess::flow_test
