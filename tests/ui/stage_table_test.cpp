/*
 * Checks how a table of stages maps a level number to a stage and a position within it. Levels
 * count from 1 and run on through the stages, while stage indexes and positions count from 0. A
 * small two-stage table covers the lookups and their limits, and the game's own table is checked
 * for consistency.
 */
#include "ui/stage_table.h"

#include <gtest/gtest.h>

#include "ui/game_stages.h"

namespace tess {
namespace {

// The first stage holds levels 1 to 10 and the second 11 to 25.
StageTable tenAndFifteen() {
    StageTable table;
    table.stageNames = {"First", "Second"};
    table.stageSkins = {"fox", "panda"};
    table.stageLevelCount = {10, 15};
    return table;
}

TEST(StageTable, ALevelBelongsToTheLastStageThatBeginsAtOrBelowIt) {
    const StageTable table = tenAndFifteen();
    struct Case {
        int32_t level;
        StagePosition expected;
    };
    // The position is the level minus the stage's first level and is not clamped: 25 - 11 is 14,
    // 400 - 11 is 389, and 0 - 1 is -1.
    for (const Case c :
         {Case{1, {0, 0, 10}}, Case{10, {0, 9, 10}}, Case{11, {1, 0, 15}}, Case{25, {1, 14, 15}},
          // Beyond all stages: still the last one.
          Case{26, {1, 15, 15}}, Case{400, {1, 389, 15}},
          // Below the first level: the first stage.
          Case{0, {0, -1, 10}}}) {
        const StagePosition p = table.getCurrentStage(c.level);
        EXPECT_EQ(table.stageOf(c.level), c.expected.stage) << c.level;
        EXPECT_EQ(p.stage, c.expected.stage) << c.level;
        EXPECT_EQ(p.levelInStage, c.expected.levelInStage) << c.level;
        EXPECT_EQ(p.levelCount, c.expected.levelCount) << c.level;
    }
}

TEST(StageTable, NamesAndSkinsByIndexAndNoneOutsideTheTable) {
    const StageTable table = tenAndFifteen();
    EXPECT_EQ(table.getStageName(1), "Second");
    EXPECT_EQ(table.getStageSkin(0), "fox");
    // Index 2 is the first one past the end of a two-stage table.
    EXPECT_EQ(table.getStageName(2), "");
    EXPECT_EQ(table.getStageSkin(-1), "");
}

TEST(StageTable, TheShippedStagesHoldLevelsOneToAHundredAndGrow) {
    const StageTable& stages = *gameStages();
    EXPECT_EQ(stages.totalLevels(), 100);
    // The three lists are parallel, indexed by stage, so a stage added to one must be added to
    // all.
    EXPECT_EQ(stages.stageNames.size(), stages.stageLevelCount.size());
    EXPECT_EQ(stages.stageSkins.size(), stages.stageLevelCount.size());
    for (size_t j = 1; j < stages.stageLevelCount.size(); ++j) {
        EXPECT_GE(stages.stageLevelCount[j], stages.stageLevelCount[j - 1]) << j;
    }
    EXPECT_EQ(stages.stageOf(100), stages.stageCount() - 1);
}

}  // namespace
}  // namespace tess
