#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flow_rig.h"
#include "ui/buy_item_popup.h"
#include "ui/map_popup.h"
#include "ui/popup_level_target.h"
#include "ui/stand_in_popups.h"

namespace tess::flow_test {
namespace {

struct StandInCase {
    const char* name;
    // The home screen's button that opens it, or none: opened by another popup.
    const char* homeButton;
    std::function<void(PopupManager&)> open;
    const char* title;
    const char* detail;
};

class StandInPopupTest : public GameFlowTest, public ::testing::WithParamInterface<StandInCase> {};

TEST_P(StandInPopupTest, OpensAsARealPopupThatSaysWhatItIsAndCloses) {
    launchHome();
    if (GetParam().homeButton) {
        tap(GetParam().homeButton);
    } else {
        GetParam().open(popups());
    }
    const std::vector<Popup*> open = openPopups();
    ASSERT_EQ(open.size(), 1u);
    const Popup& popup = *open.front();
    EXPECT_EQ(titleOf(popup), GetParam().title);
    EXPECT_EQ(child(popup.gameObject(), "Panel/Detail").getComponent<TextLabel>()->text,
              GetParam().detail);
    EXPECT_TRUE(popups().hasPopupHovering());

    tapOnPopup(popup, "Close");
    frames(1);
    EXPECT_TRUE(openPopups().empty());
    EXPECT_FALSE(popups().hasPopupHovering());
    EXPECT_TRUE(onHome());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StandInPopupTest,
    ::testing::Values(StandInCase{"Map", "Map", nullptr, "LEVEL MAP", "Unlocked up to level 1"},
                      StandInCase{"Spin", "Spin", nullptr, "LUCKY SPIN", ""},
                      StandInCase{"FreeGold", "FreeGold", nullptr, "FREE GOLD", ""},
                      StandInCase{"UnlimitedTime", "UnlimitedTime", nullptr, "UNLIMITED TIME", ""},
                      StandInCase{"Noads", "Noads", nullptr, "NO ADS", ""},
                      StandInCase{"X2Gold", nullptr,
                                  [](PopupManager& p) { p.showX2Gold(120, [] { FAIL(); }); },
                                  "DOUBLE GOLD", "120 gold"},
                      StandInCase{"Chest", nullptr,
                                  [](PopupManager& p) { p.showChestOpen(1, 2, 0, 3, nullptr); },
                                  "CHEST", "Change 1  Swap 2  Defuse 0  Search 3"},
                      StandInCase{"Daily", nullptr, [](PopupManager& p) { p.showDailyReward(3); },
                                  "DAILY REWARD", "Day 3"},
                      StandInCase{"BuyItem", nullptr,
                                  [](PopupManager& p) { p.showBuyItem(BuyItemPopup::ITEM_SWAP); },
                                  "BUY BOOSTER", "Swap"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFlowTest, ClosingTheChestLetsItsOpenerGoOn) {
    launchHome();
    int goneOn = 0;
    popups().showChestOpen(0, 0, 1, 0, [&goneOn] { ++goneOn; });
    frames(1);
    EXPECT_EQ(goneOn, 0);
    tapOnPopup(*openPopups().front(), "Close");
    EXPECT_EQ(goneOn, 1);
}

TEST_F(GameFlowTest, AnOpenMapIsTheScenesMapUntilItCloses) {
    launchHome();
    popups().showMap();
    MapPopup* map = scene->instance<MapPopup>();
    ASSERT_NE(map, nullptr);
    map->doClose();
    EXPECT_EQ(scene->instance<MapPopup>(), nullptr);
}

// ---- The level result stand-in ----

class LevelResult : public GameFlowTest {
  protected:
    void startFromHome(int32_t level) {
        prefs->writeInt(keys::LEVEL_UNLOCKED, level);
        launchHome();
        tap("Play");
        tapOnPopup(onlyPopup<PopupLevelTarget>(), "Play");
    }
    void tapTile(int r, int c) { tap(game.board->map.at(r, c)->gameObject()); }
    // Both two-pair levels hold their pairs side by side in rows 0 and 1.
    StandInLevelResultPopup& winTwoPairLevel() {
        tapTile(0, 0);
        tapTile(0, 1);
        frames(5);
        tapTile(1, 0);
        tapTile(1, 1);
        advance(1.6f);
        return onlyPopup<StandInLevelResultPopup>();
    }
};

TEST_F(LevelResult, AWonLevelLeadsOnToTheNext) {
    startFromHome(1);
    StandInLevelResultPopup& result = winTwoPairLevel();
    EXPECT_EQ(titleOf(result), "LEVEL RESULT");
    const std::string detail = result.detail->text;
    EXPECT_EQ(detail.rfind("Level 1 complete: ", 0), 0u) << detail;
    tapOnPopup(result, "Next");
    EXPECT_TRUE(openPopups().empty());
    EXPECT_TRUE(onPlay());
    EXPECT_EQ(game.board->levelIndex, 2);
    EXPECT_EQ(tileCount(), 6);
    EXPECT_TRUE(isShown(game.playUi->bottomButton));
}

TEST_F(LevelResult, NextAfterTheLastStoredLevelGoesHome) {
    startFromHome(3);
    tapOnPopup(winTwoPairLevel(), "Next");
    EXPECT_TRUE(openPopups().empty());
    EXPECT_TRUE(onHome());
    EXPECT_EQ(game.uiManager->playNowText->text, "LEVEL 4");
}

TEST_F(LevelResult, ALostLevelOffersReplayButNoNextLevel) {
    startFromHome(1);
    tapTile(0, 0);
    tapTile(0, 1);
    advance(LEVEL_DURATION + 2.5f);
    StandInLevelResultPopup& result = onlyPopup<StandInLevelResultPopup>();
    EXPECT_EQ(result.detail->text, "Level 1 failed");
    EXPECT_FALSE(child(result.gameObject(), "Panel/Next").activeSelf());

    tapOnPopup(result, "Replay");
    EXPECT_TRUE(openPopups().empty());
    EXPECT_EQ(game.board->levelIndex, 1);
    EXPECT_EQ(tileCount(), 4);
    EXPECT_EQ(game.board->outcome, LevelOutcome::Playing);
    EXPECT_GT(game.playUi->currentTimeSecond(), LEVEL_DURATION - 1);
}

TEST_F(LevelResult, HomeLeavesForTheHomeScreen) {
    startFromHome(1);
    tapOnPopup(winTwoPairLevel(), "Home");
    EXPECT_TRUE(openPopups().empty());
    EXPECT_TRUE(onHome());
    EXPECT_EQ(game.uiManager->playNowText->text, "LEVEL 2");
}

}  // namespace
}  // namespace tess::flow_test
