/*
 * Tests the popup behind the play screen's pause button, and the settings popup of the same type
 * on the home screen. The fixture starts level 1 with a player's own taps; the tests then press
 * the popup's buttons and compare the level clock, the board, the preferences and the button
 * tints. Tests that must change a preference or the debug switch before the launch use the base
 * fixture and repeat the taps, since this SetUp has already launched.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow_rig.h"
#include "ui/popup_level_target.h"
#include "ui/popup_pause.h"

namespace tess::flow_test {
namespace {

class PausePopup : public GameFlowTest {
  protected:
    // Level 1 running, started from the home screen as a player does.
    void SetUp() override {
        launchHome();
        tap("Play");
        tapOnPopup(onlyPopup<PopupLevelTarget>(), "Play");
        advance(1);
    }
    PopupPause& openPause() {
        tap(child(game.playUi->gameObject(), "Top/Pause"));
        return onlyPopup<PopupPause>();
    }
    // The tile at this cell must still be on the board, because the map's entry is dereferenced
    // unchecked.
    void tapTile(int r, int c) { tap(game.board->map.at(r, c)->gameObject()); }
};

TEST_F(PausePopup, TheLevelStandsStillWhileThePauseIsOpenAndRunsOnAfterContinue) {
    PopupPause& pause = openPause();
    const float left = game.playUi->currentTimeSecond();
    const float played = game.board->playingTime;
    advance(3);
    // Exact float equality is intended: a paused clock may not move by even one frame.
    EXPECT_EQ(game.playUi->currentTimeSecond(), left);
    EXPECT_EQ(game.board->playingTime, played);
    // A tap on a tile behind the popup must not select it.
    tapTile(0, 0);
    EXPECT_FALSE(game.board->currentFocus);

    tapOnPopup(pause, "Continue");
    EXPECT_TRUE(openPopups().empty());
    advance(1);
    EXPECT_LT(game.playUi->currentTimeSecond(), left);
    EXPECT_TRUE(onPlay());
}

TEST_F(PausePopup, RestartRebuildsTheLevelWithItsTimeAndStarsFromTheBeginning) {
    // These two tiles match, so level 1 drops from 4 tiles to 2 and earns stars. Without that
    // progress the checks after the restart would prove nothing.
    tapTile(0, 0);
    tapTile(0, 1);
    advance(1);
    ASSERT_EQ(tileCount(), 2);
    ASSERT_GT(game.playUi->getStarCount(), 0);

    tapOnPopup(openPause(), "Reset");
    EXPECT_TRUE(openPopups().empty());
    EXPECT_EQ(game.board->levelIndex, 1);
    EXPECT_EQ(tileCount(), 4);
    EXPECT_EQ(game.playUi->getStarCount(), 0);
    // The clock restarts in the frame of the tap, which then runs one frame of it.
    EXPECT_NEAR(game.playUi->currentTimeSecond(), LEVEL_DURATION, 1.5f * FRAME);
}

TEST_F(GameFlowTest, RestartingConsumesAnotherUnlimitedTimeCharge) {
    // Play spends the first charge and Reset the second: 2, 1, 0. At zero the running level is
    // still unlimited, because its charge was taken when it restarted.
    prefs->writeInt(keys::CURRENT_UNLIMIT_TIME, 2);
    launchHome();
    tap("Play");
    tapOnPopup(onlyPopup<PopupLevelTarget>(), "Play");
    ASSERT_EQ(game.playUi->currentUnlimitTime(), 1);
    tap(child(game.playUi->gameObject(), "Top/Pause"));
    tapOnPopup(onlyPopup<PopupPause>(), "Reset");
    EXPECT_EQ(game.playUi->currentUnlimitTime(), 0);
    EXPECT_TRUE(game.playUi->isUnlimitTime());
}

TEST_F(PausePopup, HomeAbandonsTheLevelWithoutAResult) {
    tapOnPopup(openPause(), "Home");
    EXPECT_TRUE(onHome());
    EXPECT_FALSE(isShown(game.uiManager->board));
    EXPECT_TRUE(isShown(popups().goldBar));
    EXPECT_FALSE(game.playUi->bottomButton->activeSelf());
    // Runs past the level's whole duration: a clock still going after Home would end the level and
    // bring up a result.
    advance(LEVEL_DURATION + 5);
    EXPECT_TRUE(openPopups().empty());
    EXPECT_EQ(game.board->outcome, LevelOutcome::Playing);
}

// The pointer to member lets one test body reach a different button image of PopupPause in each
// case.
struct ToggleCase {
    const char* button;
    std::string_view key;
    ComponentRef<Image> PopupPause::*image;
};

class PauseToggleTest : public PausePopup, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(PauseToggleTest, EachToggleSavesAtOnceAndTintsAndMarksItsButton) {
    const ToggleCase& toggle = GetParam();
    PopupPause& pause = openPause();
    const Image& image = *(pause.*toggle.image).get();
    const GameObject& offMark = child(image.gameObject(), PopupPause::OFF_MARK);
    EXPECT_EQ(image.color, PopupPause::SETTING_ON);
    EXPECT_FALSE(offMark.activeSelf());

    tapOnPopup(pause, toggle.button);
    // The fallback is the opposite of the expected value, here and after the second tap, so a key
    // that was never written fails the check.
    EXPECT_EQ(prefs->readInt(toggle.key, 1), 0);
    EXPECT_EQ(image.color, PopupPause::SETTING_OFF);
    EXPECT_TRUE(offMark.activeInHierarchy());

    tapOnPopup(pause, toggle.button);
    EXPECT_EQ(prefs->readInt(toggle.key, 0), 1);
    EXPECT_EQ(image.color, PopupPause::SETTING_ON);
    EXPECT_FALSE(offMark.activeSelf());
    EXPECT_EQ(openPopups().size(), 1u);
}

// The button's name is also the test's suffix, so it must be unique in this list and contain only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, PauseToggleTest,
    ::testing::Values(ToggleCase{"Music", keys::MUSIC_ENABLE, &PopupPause::buttonMusic},
                      ToggleCase{"Sound", keys::EFFECT_ENABLE, &PopupPause::buttonEffect},
                      ToggleCase{"Vibrate", keys::VIBRATE_ENABLE, &PopupPause::buttonVibrate}),
    [](const auto& info) { return std::string(info.param.button); });

TEST_F(PausePopup, ASettingSwitchedOffBeforeShowsGreyWhenThePopupOpens) {
    // Switched before the popup exists, so its tint and mark must come from the current setting
    // and not from a tap on the button.
    game.audioManager->changeEffectState();
    PopupPause& pause = openPause();
    EXPECT_EQ(pause.buttonEffect->color, PopupPause::SETTING_OFF);
    EXPECT_EQ(pause.buttonMusic->color, PopupPause::SETTING_ON);
    EXPECT_TRUE(child(pause.buttonEffect->gameObject(), PopupPause::OFF_MARK).activeSelf());
    EXPECT_FALSE(child(pause.buttonMusic->gameObject(), PopupPause::OFF_MARK).activeSelf());
}

TEST_F(PausePopup, TheSettingsPopupOfTheHomeScreenHoldsTheTogglesButNoWayBackToALevel) {
    tapOnPopup(openPause(), "Home");
    tap("Setting");
    const PopupPause& settings = onlyPopup<PopupPause>();
    EXPECT_EQ(titleOf(settings), "SETTINGS");
    // Finding Music proves that the Panel path is right; otherwise the two null results below
    // could come from a wrong path.
    EXPECT_NE(settings.gameObject().findChild("Panel/Music"), nullptr);
    EXPECT_EQ(settings.gameObject().findChild("Panel/Reset"), nullptr);
    EXPECT_EQ(settings.gameObject().findChild("Panel/Home"), nullptr);
    tapOnPopup(settings, "Close");
    EXPECT_TRUE(openPopups().empty());
    EXPECT_TRUE(onHome());
}

TEST_F(GameFlowTest, TestersStepThroughLevelsAndSwitchTheBackgroundFromThePause) {
    // Has to be set before the launch, hence the base fixture.
    debugControls = true;
    launchHome();
    tap("Play");
    tapOnPopup(onlyPopup<PopupLevelTarget>(), "Play");
    tap(child(game.playUi->gameObject(), "Top/Pause"));
    const PopupPause& pause = onlyPopup<PopupPause>();
    // Next and Back leave the popup open, so the same reference serves for each press while the
    // level goes from 1 to 2 and back.
    tapOnPopup(pause, "Debug/Next");
    EXPECT_EQ(game.board->levelIndex, 2);
    tapOnPopup(pause, "Debug/Back");
    EXPECT_EQ(game.board->levelIndex, 1);

    GameObject& background = *game.uiManager->getBackground();
    tapOnPopup(pause, "Debug/Background");
    EXPECT_FALSE(background.activeSelf());
    tapOnPopup(pause, "Debug/Background");
    EXPECT_TRUE(background.activeSelf());
}

TEST_F(PausePopup, ThePlayersPauseHasNoTestersControls) {
    // Null means the controls were not built at all; findChild() would still return a child that
    // is merely switched off.
    EXPECT_EQ(openPause().gameObject().findChild("Panel/Debug"), nullptr);
}

}  // namespace
}  // namespace tess::flow_test
