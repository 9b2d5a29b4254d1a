/*
 * Follows the way from the home screen through the level target popup into a running level, then
 * checks what that popup tells about a level. The flow tests tap Play, Close or Map and look at
 * the open popups, the visible screen and the board's level. The parameterized test skips the
 * taps: it hands a handmade record straight to the popup and compares its time, feature lines and
 * shape with the expected ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "flow_rig.h"
#include "game/board/board.h"
#include "game/board/tile_values.h"
#include "ui/map_popup.h"
#include "ui/popup_level_target.h"

namespace tess::flow_test {
namespace {

using PlayFlow = GameFlowTest;

TEST_F(PlayFlow, PlayOnHomeOpensTheTargetOfTheUnlockedLevel) {
    // Saved before the launch; a value other than 1 shows that Play follows the unlocked level and
    // not the first one.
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
    // A request left behind by the closed popup would keep this count above one.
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
    // Six tiles belong to level 2; level 1 has four, so the board was really built from the chosen
    // record.
    EXPECT_EQ(tileCount(), 6);
    EXPECT_TRUE(isShown(game.playUi->bottomButton));
    EXPECT_TRUE(game.playUi->gameObject().findChild(PlayUI::TOP_BAR)->activeSelf());
    EXPECT_FALSE(isShown(popups().goldBar));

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
    // The target lies over the map and is last in the list, so the Play pressed next is the
    // target's.
    ASSERT_EQ(openPopups().size(), 2u);
    tapOnPopup(*openPopups().back(), "Play");
    EXPECT_TRUE(openPopups().empty());
    EXPECT_EQ(scene->instance<MapPopup>(), nullptr);
    EXPECT_EQ(game.board->levelIndex, 1);
    EXPECT_TRUE(onPlay());
}

TEST_F(PlayFlow, TheTargetHidesThePlayScreensBarsWhileItIsOpen) {
    launchHome();
    // Home keeps these bars hidden, so they are shown first; otherwise the checks would pass
    // without the target hiding anything.
    game.playUi->show();
    tap("Play");
    EXPECT_FALSE(game.playUi->bottomButton->activeSelf());
    EXPECT_FALSE(game.playUi->gameObject().findChild(PlayUI::TOP_BAR)->activeSelf());
}

// A level record with the exact time line and the feature lines, in display order, that the target
// must show for it.
struct TargetCase {
    const char* name;
    BoardJson level;
    std::string time;
    std::vector<std::string> features;
};

// The board is fixed at 2 rows by 3 columns, so pieces must hold six values, row by row: cell (1,
// 0) is pieces[3].
BoardJson targetLevel(float duration, std::vector<DirJson> dirs, std::vector<BombJson> bombs,
                      bool randomDir, std::vector<int32_t> pieces) {
    BoardJson level;
    level.index = 9;
    level.R = 2;
    level.C = 3;
    level.pieces = std::move(pieces);
    level.duration = duration;
    level.dirs = std::move(dirs);
    level.bombs = std::move(bombs);
    level.needRandomDir = randomDir;
    return level;
}

class LevelTargetContents : public GameFlowTest,
                            public ::testing::WithParamInterface<TargetCase> {};

// The target tells what the level holds, from its record: the time, one
// square per occupied cell where the cell is, and a line per feature.
TEST_P(LevelTargetContents, ShowTheTimeTheShapeAndEachFeature) {
    const TargetCase& c = GetParam();
    launchHome();
    popups().showLevelTarget(c.level);
    frames(1);
    const PopupLevelTarget& target = onlyPopup<PopupLevelTarget>();
    EXPECT_EQ(target.timeText->text, c.time);
    std::vector<std::string> shown;
    for (const ComponentRef<TextLabel>& line : target.featureTexts) {
        // Labels that are switched off carry no feature of this level and are skipped.
        if (line->gameObject().activeSelf()) shown.push_back(line->text);
    }
    EXPECT_EQ(shown, c.features);

    const GameObject& shape = *target.shape.get();
    std::vector<std::pair<float, float>> cells;
    // Positions are gathered in child order and compared as a list, so the squares must also be
    // created row by row, with none for an empty cell.
    for (const auto& cell : shape.children()) {
        cells.emplace_back(cell->localPosition().x, cell->localPosition().y);
    }
    std::vector<std::pair<float, float>> expected;
    const float step = PopupLevelTarget::CELL_STEP;
    for (int32_t r = 0; r < c.level.R; ++r) {
        for (int32_t col = 0; col < c.level.C; ++col) {
            if (c.level.pieces[static_cast<size_t>(r * c.level.C + col)] == NUMBER_NONE) continue;
            // Centres the shape on its parent: columns 0 to 2 become -1 to 1 and rows 0 and 1
            // become -0.5 and 0.5, so cell (1, 0) sits at (-step, 0.5 * step). The offsets 1 and
            // 0.5 fit only a 2 x 3 board.
            expected.emplace_back((static_cast<float>(col) - 1) * step,
                                  (static_cast<float>(r) - 0.5f) * step);
        }
    }
    EXPECT_EQ(cells, expected) << "the picture is not the board's shape";
}

// The times cover a plain value (90 s is 01:30), rounding up (59.5 s is 01:00) and a duration of
// 0, which means no limit. Bombs and rockets are counted into one line each, singular for one. The
// slide line appears for a direction entry or for the random flag alone, while an entry of
// DIR_NONE adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Records, LevelTargetContents,
    ::testing::Values(
        TargetCase{"PlainWithAHole",
                   targetLevel(90, {}, {}, false, {0, 0, NUMBER_NONE, 1, 1, NUMBER_NONE}),
                   "Time 01:30",
                   {}},
        TargetCase{
            "Everything",
            targetLevel(0, {{0, Board::DIR_DOWN}, {4, Board::DIR_BANGCHUYEN}}, {{0, 30}, {3, 20}},
                        false, {0, 0, 1, 1, NUMBER_ROCKET, NUMBER_ROCKET}),
            "No time limit",
            {"The tiles slide after each match", "The board turns in rings", "2 bombs",
             "2 rockets"}},
        TargetCase{"RandomShiftAndOneBomb",
                   targetLevel(59.5f, {}, {{2, 40}}, true, {0, 0, 1, 1, 2, 2}),
                   "Time 01:00",
                   {"The tiles slide after each match", "1 bomb"}},
        TargetCase{"AStoppedShiftIsNoFeature",
                   targetLevel(30, {{0, Board::DIR_NONE}}, {}, false, {0, 0, 1, 1, 2, 2}),
                   "Time 00:30",
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tess::flow_test
