/*
 * Drives the game from launch through the loading screen and checks where it lands: in the
 * tutorial on a first launch, on the home screen once a level is unlocked, or at home with a
 * notice when the tutorial's record is absent. Saved values are written to the preferences before
 * launching, since the tests check what start-up reads from them. The remaining tests cover the
 * refresh of the home screen and the registering of controllers whose screens are still hidden.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow_rig.h"
#include "ui/loading_manager.h"
#include "ui/notice_popup.h"
#include "ui/ui_manager.h"

namespace tess::flow_test {
namespace {

using StartUp = GameFlowTest;

GameObject& loadingScreen(const UIManager& ui) {
    return *ui.gameObject().findChild(UIManager::LOADING);
}

TEST_F(StartUp, TheLoadingScreenFillsItsBarForOneSecondAndAsksForOneHundredTwentyFrames) {
    launch();
    advance(0.5f);
    const UIManager& ui = *game.uiManager;
    EXPECT_EQ(ui.targetFrameRate, 120);
    EXPECT_TRUE(loadingScreen(ui).activeSelf());
    EXPECT_FALSE(ui.gameObject().findChild(UIManager::ALL)->activeSelf());
    EXPECT_FALSE(isShown(ui.board));
    EXPECT_NEAR(game.loadingManager->progress->fillAmount, 0.5f, 0.02f);

    // Brackets the one-second limit: 0.5 + 0.45 = 0.95 seconds still shows the loading screen, and
    // 0.1 more makes 1.05, by which time it has gone.
    advance(0.45f);
    EXPECT_TRUE(loadingScreen(ui).activeSelf());
    advance(0.1f);
    EXPECT_FALSE(loadingScreen(ui).activeSelf());
    EXPECT_TRUE(ui.gameObject().findChild(UIManager::ALL)->activeSelf());
}

TEST_F(StartUp, AFirstLaunchGoesStraightIntoTheTutorial) {
    launchPastLoading();
    EXPECT_TRUE(onPlay());
    EXPECT_TRUE(isShown(game.uiManager->board));
    EXPECT_TRUE(isShown(game.uiManager->bgTop));
    EXPECT_EQ(game.board->boardData.index, 0);
    EXPECT_GT(tileCount(), 0);
    EXPECT_TRUE(isShown(game.playUi->tutorial));
}

TEST_F(StartUp, AFirstLaunchWithoutTheTutorialGoesHomeWithANotice) {
    // Removed before the launch, so that loading level 0 fails and the game has to fall back to
    // the home screen.
    std::filesystem::remove(levelDir_ / "LevelString" / "Level_0.txt");
    launchPastLoading();
    EXPECT_TRUE(onHome());
    EXPECT_EQ(onlyPopup<NoticePopup>().message->text, "The tutorial cannot be loaded.");
}

TEST_F(StartUp, ALaterLaunchGoesHomeWhosePlayButtonReadsTheUnlockedLevel) {
    prefs->writeInt(keys::LEVEL_UNLOCKED, 7);
    launchHome();
    EXPECT_TRUE(onHome());
    EXPECT_FALSE(isShown(game.uiManager->board));
    EXPECT_FALSE(isShown(game.uiManager->bgTop));
    EXPECT_EQ(game.uiManager->playNowText->text, "LEVEL 7");
    EXPECT_TRUE(isShown(popups().goldBar));
    EXPECT_EQ(popups().goldBarRequestCount(), 1);
    EXPECT_FALSE(isShown(game.playUi->bottomButton));
}

TEST_F(StartUp, AnUnlockedLevelBelowOneReadsAsTheFirst) {
    // Any value below one is shown as level 1, so -4 must not reach the button's text.
    prefs->writeInt(keys::LEVEL_UNLOCKED, -4);
    launchHome();
    EXPECT_EQ(game.uiManager->playNowText->text, "LEVEL 1");
}

struct SavedGold {
    const char* name;
    // When false, nothing is written and stored is ignored, which tests a missing key apart from a
    // saved zero.
    bool present;
    int32_t stored;
    int32_t balance;
};

class SavedGoldTest : public GameFlowTest, public ::testing::WithParamInterface<SavedGold> {};

TEST_P(SavedGoldTest, TheBalanceAndItsCounterStartFromTheStore) {
    if (GetParam().present) prefs->writeInt(keys::CURRENT_GOLD, GetParam().stored);
    launch();
    frames(1);
    EXPECT_EQ(game.uiManager->getCurrentGold(), GetParam().balance);
    EXPECT_EQ(game.uiManager->goldText->text, std::to_string(GetParam().balance));
}

INSTANTIATE_TEST_SUITE_P(Store, SavedGoldTest,
                         ::testing::Values(SavedGold{"Absent", false, 0, 0},
                                           SavedGold{"Saved", true, 250, 250},
                                           SavedGold{"NegativeReadsAsNone", true, -40, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, TheHomeScreenIsRefreshedEachTimeItIsShown) {
    launchHome();
    GameObject& badge = child(*game.uiManager->home.get(), "Spin/Notify");
    EXPECT_TRUE(badge.activeSelf());

    // Using the free spin is what makes the badge out of date. Going to the play screen and back
    // then shows home a second time, and the badge must be hidden by that point.
    game.homeManager->onFreeSpin();
    game.uiManager->showPlay();
    game.uiManager->showHome();
    EXPECT_FALSE(badge.activeSelf());
}

TEST_F(StartUp, LoadingMakesTheControllersOfTheHiddenScreensReachable) {
    launch();
    // The play and home screens are hidden while loading, so their own starts do not run.
    scene->setInstance<PlayUI>(nullptr);
    scene->setInstance<HomeManager>(nullptr);
    // Both instances were cleared just above, so whatever is found after this frame was registered
    // during it, while both screens were still inactive.
    frames(1);
    EXPECT_FALSE(game.playUi->gameObject().activeInHierarchy());
    EXPECT_FALSE(game.homeManager->gameObject().activeInHierarchy());
    EXPECT_EQ(scene->instance<PlayUI>(), game.playUi);
    EXPECT_EQ(scene->instance<HomeManager>(), game.homeManager);
}

}  // namespace
}  // namespace tess::flow_test
