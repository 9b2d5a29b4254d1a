// Whether the whole game scene holds still when nothing happens: an idle
// screen is not redrawn, so everything that moves must show in its look.
#include "flow/flow_rig.h"
#include "game/board/piece.h"
#include "ui/popup_level_target.h"
#include "ui/popup_pause.h"

namespace tess::flow_test {
namespace {

class IdleScreen : public GameFlowTest {
  protected:
    // Frames, out of `count`, whose look differs from the frame before.
    int changedFrames(int count) {
        int changed = 0;
        LookMark last = scene->lookMark();
        for (int i = 0; i < count; ++i) {
            frames(1);
            const LookMark now = scene->lookMark();
            changed += now != last;
            last = now;
        }
        return changed;
    }
};

TEST_F(IdleScreen, TheHomeScreenHoldsStillOnceItHasComeInAndMovesWhenTapped) {
    launch();
    prefs->writeInt(keys::TUT_FINISH, 1);
    EXPECT_EQ(changedFrames(30), 30) << "the loading bar fills";
    advance(3);
    ASSERT_TRUE(onHome());
    EXPECT_EQ(changedFrames(5 * 60), 0);
    const uint64_t still = scene->lookMark().fingerprint;
    tap("Play");
    EXPECT_NE(scene->lookMark().fingerprint, still) << "the level target popup is shown";
}

TEST_F(IdleScreen, ALevelInPlayChangesEveryFrame) {
    launchPastLoading();  // the tutorial
    ASSERT_TRUE(onPlay());
    advance(1);
    EXPECT_EQ(changedFrames(60), 60);
}

TEST_F(IdleScreen, APausedLevelHoldsStillThoughItsRocketsSwayInPlay) {
    writeLevel(1, level(2, 3, {NUMBER_ROCKET, NUMBER_ROCKET, 0, 0, 1, 1}, LEVEL_DURATION));
    launchHome();
    tap("Play");
    tapOnPopup(onlyPopup<PopupLevelTarget>(), "Play");
    advance(1);
    tap(child(game.playUi->gameObject(), "Top/Pause"));
    PopupPause& pause = onlyPopup<PopupPause>();
    advance(1);  // the popup has come in
    EXPECT_EQ(changedFrames(5 * 60), 0);

    tapOnPopup(pause, "Continue");
    advance(1);
    EXPECT_EQ(changedFrames(30), 30) << "the rockets sway again";
}

}  // namespace
}  // namespace tess::flow_test
