/*
 * Drives the map popup inside the running game: a test writes saved progress, taps through from
 * the home screen, then steps frames and reads the live scene objects. Opening the map starts a
 * timed chain of stage unlock, scroll, anchor walk and level target popup, and the tests check
 * both the order and the length of its steps. The fixture's accessors look the open map up again
 * on each call, so they follow a replaced map. Progress has to be saved before the map opens. The
 * last two tests leave out the small fixture and run on the shipped stages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "anim/move_component.h"
#include "flow_rig.h"
#include "scenes/map_template.h"
#include "ui/game_stages.h"
#include "ui/popup_level_target.h"
#include "ui/popup_map.h"
#include "ui/stage_title.h"

namespace tess::flow_test {
namespace {

// The whole game with a map of two stages, of 10 and 15 levels, every one of
// them a small level on disk.
class MapFlow : public GameFlowTest {
  protected:
    // The three stage vectors run in parallel, one entry per stage. Their 10 + 15 levels make 25,
    // which is why the loop ends there: a level beyond the table would have no button, and a
    // missing one could not be opened.
    MapFlow() {
        for (int n = 4; n <= 25; ++n) writeLevel(n, level(2, 2, {0, 0, 1, 1}, LEVEL_DURATION));
        stages->stageNames = {"First", "Second"};
        stages->stageSkins = {"fox", "panda"};
        stages->stageLevelCount = {10, 15};
    }

    // The player has unlocked `unlocked`; the map opens from the home screen.
    void openMap(int32_t unlocked) {
        prefs->writeInt(keys::LEVEL_UNLOCKED, unlocked);
        // Only the first call in a test launches the game. A later call reuses the running scene,
        // so the previous map must be closed by then or the home button cannot be tapped.
        if (!scene) {
            launchHome();
            // Set after the launch, which provides the popups, and before the tap, so the map is
            // built from the two-stage table.
            popups().templateMap = makeMapTemplate(stages);
        }
        tap("Map");
    }
    // Throws when no map is open, so a test that lost its map fails with a message instead of
    // dereferencing null in one of the accessors below.
    PopupMap& map() const {
        auto* open = dynamic_cast<PopupMap*>(scene->instance<MapPopup>());
        if (!open) throw std::runtime_error("no map is open");
        return *open;
    }
    // Level numbers start at 1 and run on across stages: with 10 levels in the first stage,
    // Level11 is the first button of the second.
    GameObject& levelButton(int32_t n) const {
        return child(*map().levelButtons.get(), "Level" + std::to_string(n));
    }
    StageTitle& title(int32_t number) const {
        return *child(*map().stageTitles.get(), "StageTitle" + std::to_string(number))
                    .getComponent<StageTitle>();
    }
    // The animation now playing on the title's track, compared with StageTitle::LOCK and
    // StageTitle::UNLOCK. Stage numbers start at 1 here, while the saved stage marks count from 0.
    std::string pose(int32_t number) const {
        return title(number).skeleton->currentAnimation(StageTitle::TRACK);
    }
    // A local position, compared exactly with levelAt. That works only while the anchor and the
    // level buttons share one coordinate space.
    Vec3 anchorAt() const { return map().anchor->localPosition(); }
    Vec3 levelAt(int32_t n) const { return levelButton(n).localPosition(); }
    // The levels of the open level target popups, in opening order.
    std::vector<int32_t> targets() const {
        std::vector<int32_t> levels;
        for (Popup* popup : openPopups()) {
            if (auto* target = dynamic_cast<PopupLevelTarget*>(popup)) {
                levels.push_back(target->level.index);
            }
        }
        return levels;
    }
    // The normalized position that centres a level.
    float positionOf(int32_t n) const {
        // Half a viewport is taken off because position 0 shows the bottom of the content. With a
        // viewport of 1000 and content of 3000, a level at y 1500 gives (1500 - 500) / 2000 = 0.5.
        // A level at y 200 gives -0.15 and is clamped to 0, since the ends of the content cannot
        // be centred. The content must be taller than the viewport, or the divisor is not
        // positive.
        const ScrollView& view = *map().scrollview.get();
        const float h = view.viewportSize.y;
        return std::clamp((levelAt(n).y - h / 2) / (view.contentHeight - h), 0.0f, 1.0f);
    }
    float position() const { return map().scrollview->verticalNormalizedPosition(); }
    void tapLevel(int32_t n) { tap(child(levelButton(n), "LevelButton/Button")); }
    // Steps frame by frame until `happened` holds, for at most `limit` seconds;
    // the seconds that took.
    float secondsUntil(const std::function<bool()>& happened, float limit) {
        // Tests the condition before the first frame, so it returns 0 when that already holds. A
        // timeout raises no failure of its own: it returns about `limit`, so callers pass a limit
        // well above the time they expect. The result is a whole number of frames, hence the
        // tolerance of 1.5 frames at the call sites.
        int count = 0;
        while (!happened() && count * FRAME < limit) {
            frames(1);
            ++count;
        }
        return count * FRAME;
    }
    // The music tracks started so far, in order.
    std::vector<std::string> musicStarts() const {
        std::vector<std::string> tracks = audio->clipNames();
        // Sound effects share the clip list with the music, and only the folder prefix tells them
        // apart.
        std::erase_if(tracks, [](const std::string& clip) { return !clip.starts_with("music/"); });
        return tracks;
    }
    // Busy while the anchor walks between levels, which lets a test time the start of the walk.
    const MoveComponent& anchorMove() const { return *map().anchor->getComponent<MoveComponent>(); }

    std::shared_ptr<StageTable> stages = std::make_shared<StageTable>();
};

TEST_F(MapFlow, AFreshPlayerSeesTheFirstStageUnlockAndLevelOneOpensByItself) {
    openMap(1);
    // The mark is saved on opening, before the animation has played.
    EXPECT_EQ(prefs->readInt(keys::stageUnlockShowed(0)), 1);
    EXPECT_FALSE(map().anchor->activeSelf());
    EXPECT_EQ(pose(1), StageTitle::LOCK);
    advance(1.1f);
    EXPECT_EQ(pose(1), StageTitle::UNLOCK);
    EXPECT_TRUE(targets().empty());
    advance(4);
    EXPECT_FLOAT_EQ(position(), positionOf(1));
    EXPECT_TRUE(map().anchor->activeSelf());
    EXPECT_EQ(anchorAt(), levelAt(1));
    EXPECT_EQ(targets(), std::vector<int32_t>{1});
    // The extra seconds show that the target popup opens once and is not opened again by a later
    // step.
    advance(3);
    EXPECT_EQ(targets(), std::vector<int32_t>{1});
}

// Level 11 is the first level after the 10 of stage one, so the player has just entered stage two.
// Its mark is unset and the first stage's is set, so only the second title has an unlock to play.
TEST_F(MapFlow, EnteringTheSecondStageUnlocksItScrollsSlowlyAndMovesTheAnchorUp) {
    prefs->writeInt(keys::stageUnlockShowed(0), 1);
    openMap(11);
    EXPECT_EQ(prefs->readInt(keys::stageUnlockShowed(1)), 1);
    EXPECT_EQ(title(1).levelText->text, "10/10");
    EXPECT_EQ(pose(1), StageTitle::UNLOCK);
    EXPECT_EQ(title(2).levelText->text, "0/15");
    EXPECT_EQ(pose(2), StageTitle::LOCK);
    // The anchor starts on the level below the unlocked one and climbs only after the scroll.
    EXPECT_EQ(anchorAt(), levelAt(10));
    const float from = position();
    advance(1.1f);
    EXPECT_EQ(pose(2), StageTitle::UNLOCK);
    EXPECT_FLOAT_EQ(position(), from);

    // Each step of the walk to level 11, timed from the end of the one before.
    EXPECT_NEAR(secondsUntil([&] { return map().targetScrollY >= 0; }, 2), 0.9f, 1.5f * FRAME);
    // targetScrollY holds the destination while a scroll runs and is negative otherwise, so its
    // sign marks both ends. The scroll begins about 1.1 + 0.9 = 2 seconds after the opening.
    EXPECT_FLOAT_EQ(map().targetScrollY, positionOf(11));
    // Copied, because totalTime is still needed after the frames below have finished the move and
    // its list entry may be gone.
    const AnimInfo scroll = map().scroller->getComponent<MoveComponent>()->listMoveInfo().front();
    EXPECT_EQ(scroll.easeType, OwnAnimationFormular::EASE_INOUTQUINT);
    EXPECT_FLOAT_EQ(scroll.startValue.y, from);
    // The slow rate is 20 seconds for the whole content, so a distance of 0.3 takes 6 seconds.
    EXPECT_NEAR(scroll.totalTime, 20 * std::abs(positionOf(11) - from), 0.001f);

    EXPECT_NEAR(secondsUntil([&] { return map().targetScrollY < 0; }, scroll.totalTime + 1),
                scroll.totalTime, 1.5f * FRAME);
    EXPECT_FLOAT_EQ(position(), positionOf(11));
    // The anchor stays hidden through the scroll and shows 0.2 seconds after it, still on level
    // 10.
    EXPECT_FALSE(map().anchor->activeSelf());
    EXPECT_NEAR(secondsUntil([&] { return map().anchor->activeSelf(); }, 1), 0.2f, 1.5f * FRAME);
    EXPECT_EQ(anchorAt(), levelAt(10));

    EXPECT_NEAR(secondsUntil([&] { return !anchorMove().isIdle(); }, 2), 1, 1.5f * FRAME);
    // A reference is enough here, since it is read before the next frame is stepped.
    const AnimInfo& climb = anchorMove().listMoveInfo().front();
    EXPECT_EQ(climb.easeType, OwnAnimationFormular::EASE_INOUTQUAD);
    EXPECT_FLOAT_EQ(climb.totalTime, 1.5f);
    EXPECT_TRUE(targets().empty());
    // The target popup waits for the 1.5 second climb to end, so it opens with the anchor on level
    // 11.
    EXPECT_NEAR(secondsUntil([&] { return !targets().empty(); }, 3), 1.5f, 1.5f * FRAME);
    EXPECT_EQ(anchorAt(), levelAt(11));
    EXPECT_EQ(targets(), std::vector<int32_t>{11});
}

// With both stage marks set there is no unlock to wait for, so the view already stands at level 11
// when the tap returns, and the anchor is visible.
TEST_F(MapFlow, ALaterOpeningSkipsTheUnlockAndScrollsAtOnce) {
    prefs->writeInt(keys::stageUnlockShowed(0), 1);
    prefs->writeInt(keys::stageUnlockShowed(1), 1);
    openMap(11);
    EXPECT_FLOAT_EQ(position(), positionOf(11));
    EXPECT_TRUE(map().anchor->activeSelf());
    EXPECT_EQ(pose(2), StageTitle::LOCK);
    EXPECT_EQ(title(2).levelText->text, "0/15");
    // One second of rest, 1.5 seconds of climb and a small margin.
    advance(1 + 1.5f + 0.1f);
    EXPECT_EQ(targets(), std::vector<int32_t>{11});
}

// A saved level of 26 is one past the last of 25. The header shows the raw number, while the
// scroll, the walk from 24 to 25 and the target popup are held to level 25.
TEST_F(MapFlow, APlayerWhoWonEveryLevelIsWalkedToTheLastOne) {
    prefs->writeInt(keys::stageUnlockShowed(0), 1);
    prefs->writeInt(keys::stageUnlockShowed(1), 1);
    openMap(26);
    EXPECT_EQ(map().currentLevelText->text, "Level 26");
    EXPECT_FLOAT_EQ(position(), positionOf(25));
    EXPECT_EQ(anchorAt(), levelAt(24));
    advance(1 + 1.5f + 0.1f);
    EXPECT_EQ(anchorAt(), levelAt(25));
    EXPECT_EQ(targets(), std::vector<int32_t>{25});
}

TEST_F(MapFlow, ALevelTappedBeforeTheAnchorArrivesIsTheOnlyOneThatOpens) {
    // With 1 the tapped level is also the one the map would open by itself, so a second popup
    // would be a duplicate. With 6 the two differ, and the tap on level 1 has to win over the walk
    // to 6.
    for (const int32_t unlocked : {1, 6}) {
        prefs->writeInt(keys::stageUnlockShowed(0), 1);
        openMap(unlocked);
        tapLevel(1);
        ASSERT_EQ(targets(), std::vector<int32_t>{1}) << unlocked;
        // Longer than the 2.5 seconds of rest and climb, so an automatic opening would have
        // happened by now.
        advance(3);
        EXPECT_EQ(targets(), std::vector<int32_t>{1}) << unlocked;
        EXPECT_TRUE(map().clickedLevel);
        // The level target lies on top and goes first, then the map. The frame lets both finish
        // closing before the next round taps the home screen.
        popups().listPopup().back()->hide();
        map().close();
        frames(1);
    }
}

// Level 3 is unlocked, so 4 is the first locked one and the pair 3 and 4 checks the boundary.
TEST_F(MapFlow, ALockedLevelTakesNoTap) {
    prefs->writeInt(keys::stageUnlockShowed(0), 1);
    openMap(3);
    tapLevel(4);
    EXPECT_TRUE(targets().empty());
    EXPECT_FALSE(map().clickedLevel);
    EXPECT_EQ(child(levelButton(4), "LevelButton/Button").getComponent<Image>()->sprite,
              map().spriteLevelLocked);
    EXPECT_EQ(child(levelButton(3), "LevelButton/Button").getComponent<Image>()->sprite,
              map().spriteLevelUnlocked);
}

// The home screen, the map's header, its buttons and its stage titles read one
// value for a saved level that no play can have written.
TEST_F(MapFlow, ASavedLevelOutOfRangeReadsTheSameOnEveryScreen) {
    struct Case {
        int32_t saved;
        const char* header;
        const char* firstStage;
    };
    // Values below 1 are read as level 1. The largest integer stays as it is in the header, while
    // the first stage's count is capped at its 10 levels; adding 1 to that value anywhere on the
    // way would overflow.
    for (const Case c : {Case{std::numeric_limits<int32_t>::min(), "Level 1", "0/10"},
                         Case{0, "Level 1", "0/10"}, Case{-7, "Level 1", "0/10"},
                         Case{std::numeric_limits<int32_t>::max(), "Level 2147483647", "10/10"}}) {
        prefs->writeInt(keys::LEVEL_UNLOCKED, c.saved);
        // Launched anew for each case so that the home screen reads the new value, and the
        // template is then set again for that launch.
        launchHome();
        popups().templateMap = makeMapTemplate(stages);
        EXPECT_EQ(game.uiManager->playNowText->text,
                  c.saved > 0 ? "LEVEL 2147483647" : "LEVEL 1")
            << c.saved;
        tap("Map");
        EXPECT_EQ(map().currentLevelText->text, c.header) << c.saved;
        EXPECT_EQ(title(1).levelText->text, c.firstStage) << c.saved;
        EXPECT_EQ(child(levelButton(1), "LevelButton/Button").getComponent<Image>()->sprite,
                  map().spriteLevelUnlocked)
            << c.saved;
        // Only the low values leave level 2 locked; the largest integer unlocks every button.
        if (c.saved < 1) {
            EXPECT_EQ(child(levelButton(2), "LevelButton/Button").getComponent<Image>()->sprite,
                      map().spriteLevelLocked)
                << c.saved;
        }
    }
}

TEST_F(MapFlow, ButtonsShowTheirNumberAndBestStars) {
    prefs->writeInt(keys::starMark(2), 2);
    prefs->writeInt(keys::starMark(3), 3);
    openMap(5);
    struct Case {
        int32_t level;
        int32_t lit;
    };
    // Level 1 has no saved star mark and so covers the case of a level never won.
    for (const Case c : {Case{1, 0}, Case{2, 2}, Case{3, 3}}) {
        const GameObject& button = levelButton(c.level);
        EXPECT_EQ(child(button, "LevelButton/Button/Text").getComponent<TextLabel>()->text,
                  std::to_string(c.level));
        for (int s = 1; s <= 3; ++s) {
            const std::string& sprite = child(button, "LevelButton/Stars/Star" + std::to_string(s))
                                            .getComponent<Image>()
                                            ->sprite;
            // Stars light from the first up: a best of 2 lights stars 1 and 2 and leaves 3 dark.
            EXPECT_EQ(sprite, s <= c.lit ? map().spriteStarUnlocked : map().spriteStarLocked)
                << "level " << c.level << " star " << s;
        }
    }
    EXPECT_EQ(map().currentLevelText->text, "Level 5");
}

// The scroll covers half the content, so the times are 0.5 * 3 = 1.5 seconds and 0.5 * 20 = 10
// seconds.
TEST_F(MapFlow, ASmoothScrollTakesThreeOrTwentySecondsPerContentHeight) {
    struct Case {
        bool slow;
        float seconds;
    };
    for (const Case c : {Case{false, 1.5f}, Case{true, 10}}) {
        prefs->writeInt(keys::stageUnlockShowed(0), 1);
        openMap(1);
        // Set as if a level had been tapped, so that the map's own level target does not open
        // during the measured scroll.
        map().clickedLevel = true;
        // Jumps to the bottom first, which makes the distance exactly 0.5.
        map().scrollTo(0, false, nullptr, false);
        int ended = 0;
        map().scrollTo(
            0.5f, true, [&ended] { ++ended; }, c.slow);
        // Stops 0.05 seconds short of the end; the 0.1 seconds further down then cross it, which
        // pins the callback to that moment.
        advance(c.seconds - 0.05f);
        EXPECT_EQ(ended, 0) << c.slow;
        EXPECT_GT(map().targetScrollY, 0) << c.slow;
        // The fast scroll is linear: after 1.45 of 1.5 seconds it stands near 0.483. The slow one
        // is eased, so only its ends are checked.
        if (!c.slow) {
            EXPECT_NEAR(position(), 0.5f * (c.seconds - 0.05f) / c.seconds, 0.01f);
        }
        advance(0.1f);
        EXPECT_EQ(ended, 1) << c.slow;
        EXPECT_FLOAT_EQ(map().targetScrollY, -1) << c.slow;
        EXPECT_FLOAT_EQ(position(), 0.5f) << c.slow;
        for (Popup* popup : openPopups()) popup->hide();
        frames(1);
    }
}

TEST_F(MapFlow, ClosingGoesHomeAndANewMapReplacesAnOpenOne) {
    openMap(2);
    PopupMap* first = &map();
    popups().showMap();
    // Compares addresses only; the first map may be on its way out and is not read.
    EXPECT_NE(&map(), first);
    frames(1);
    EXPECT_EQ(openPopups().size(), 1u);
    tap(child(map().gameObject(), "Header/Close"));
    EXPECT_EQ(scene->instance<MapPopup>(), nullptr);
    EXPECT_TRUE(openPopups().empty());
    EXPECT_TRUE(onHome());
}

TEST_F(MapFlow, TheMapPutsTheBottomButtonsAwayAsksTheGoldBarDownAndChangesTheMusic) {
    launchHome();
    popups().templateMap = makeMapTemplate(stages);
    // The play buttons are shown and a gold bar request is added beforehand, so that the map has
    // something to put away and a request to take back.
    game.playUi->show();
    popups().requestShowGoldBar();
    const int32_t requests = popups().goldBarRequestCount();
    const std::vector<std::string> tracksBefore = musicStarts();
    // Guards the back() calls below, which need a list that is not empty.
    ASSERT_FALSE(tracksBefore.empty());
    popups().showMap();
    EXPECT_EQ(popups().goldBarRequestCount(), requests - 1);
    frames(1);
    EXPECT_FALSE(game.playUi->bottomButton->activeSelf());
    const std::vector<std::string> tracksAfter = musicStarts();
    ASSERT_EQ(tracksAfter.size(), tracksBefore.size() + 1);
    EXPECT_NE(tracksAfter.back(), tracksBefore.back());
}

// The shipped map: scrolled to any level, that level's button is on screen
// below the header.
TEST_F(GameFlowTest, TheShippedMapBringsEveryLevelIntoView) {
    // No template is set here, so the map is the shipped one.
    launchHome();
    popups().showMap();
    auto& map = *dynamic_cast<PopupMap*>(scene->instance<MapPopup>());
    const ScrollView& view = *map.scrollview.get();
    const GameObject& header = child(map.gameObject(), "Header");
    const float headerBottom = header.localPosition().y - 150;
    ASSERT_EQ(map.levelButtons->children().size(), 100u);
    for (int32_t n = 1; n <= 100; ++n) {
        map.scrollToLevel(n, false, nullptr, false);
        const GameObject& button = child(*map.levelButtons.get(), "Level" + std::to_string(n));
        // Brings the button into the scroll view's own space, whose origin is its centre, so the
        // lower edge lies at minus half the viewport height.
        const float y = view.gameObject().worldToLocal(button.worldPosition()).y;
        EXPECT_GT(y - 75, -view.viewportSize.y / 2) << n;
        EXPECT_LT(y + 75, headerBottom) << n;
    }
    EXPECT_EQ(map.getStageName(map.getCurrentStage().stage), gameStages()->stageNames[0]);
}

// Level 17 falls in the third stage, after 6 + 8 = 14 levels, with 15 and 16 won, hence 2/10. The
// last stage covers 83 to 100, so 101 and 500 both stay there with all 18 levels won.
TEST_F(GameFlowTest, TheHomeHeaderShowsTheStageOfTheUnlockedLevel) {
    struct Case {
        int32_t unlocked;
        const char* name;
        const char* skin;
        const char* levels;
    };
    // The shipped stages: 6, 8, 10, ... levels; the last one begins at level 83.
    for (const Case c :
         {Case{1, "Sunny Meadow", "fox", "0/6"}, Case{17, "Gum Tree Hills", "koala", "2/10"},
          Case{101, "Coral Lagoon", "turtle", "18/18"},
          Case{500, "Coral Lagoon", "turtle", "18/18"}}) {
        prefs->writeInt(keys::LEVEL_UNLOCKED, c.unlocked);
        launchHome();
        const auto& header =
            *child(*game.uiManager->home.get(), "StageTitle").getComponent<StageTitle>();
        EXPECT_EQ(header.titleText->text, c.name) << c.unlocked;
        EXPECT_EQ(header.skeleton->skin(), c.skin) << c.unlocked;
        EXPECT_EQ(header.levelText->text, c.levels) << c.unlocked;
    }
}

}  // namespace
}  // namespace tess::flow_test
