/*
 * Loads small level files from a test data directory through loadLevelRecord and compares both the
 * returned record and the exact log lines. A call takes the resources, the highest level allowed
 * and the wanted level, and the checks follow that number through its path, the clamp to the
 * maximum and the index written into the record. Failures come back as an empty optional, so the
 * reason can only be checked through the captured log.
 */
#include "game/board/level_loader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"

namespace tess {
namespace {

// Level_0 (tutorial), Level_1 (stores index 42), Level_2 (empty file),
// Level_3 (too few pieces) and Level_100; Level_4 is missing.
const DirectoryResources& levels() {
    // Built on the first call and then shared by the tests, which get it as const and so cannot
    // disturb each other.
    static const DirectoryResources resources(TESSALOO_TEST_DATA_DIR "/levels");
    return resources;
}

TEST(LevelLoader, ResourcePathIsTheDecimalLevelNumber) {
    EXPECT_EQ(levelResourcePath(0), "LevelString/Level_0");
    EXPECT_EQ(levelResourcePath(7), "LevelString/Level_7");
    EXPECT_EQ(levelResourcePath(100), "LevelString/Level_100");
}

TEST(LevelLoader, LoadsTheTutorialAtIndexZero) {
    LogCapture log;
    const std::optional<BoardJson> record = loadLevelRecord(levels(), DEFAULT_MAX_LEVEL, 0);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->index, 0);
    EXPECT_EQ(record->pieces, (std::vector<int32_t>{0, 0, 1, 1}));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Load level 0 LevelString/Level_0",
                                                     "Load success LevelString/Level_0"}));
}

TEST(LevelLoader, StampsTheLoadedNumberOverTheStoredIndex) {
    const std::optional<BoardJson> record = loadLevelRecord(levels(), DEFAULT_MAX_LEVEL, 1);
    ASSERT_TRUE(record);
    // A record that kept the number in its file would give 42 here.
    EXPECT_EQ(record->index, 1);
    EXPECT_EQ(record->R, 2);
    EXPECT_EQ(record->C, 3);
    EXPECT_EQ(record->pieces, (std::vector<int32_t>{0, 1, 2, 2, 1, 0}));
    EXPECT_EQ(record->dirs, (std::vector<DirJson>{{2, 1}}));
    EXPECT_TRUE(record->needRandomPos);
    EXPECT_EQ(record->duration, 120.0f);
}

TEST(LevelLoader, LevelsAboveTheMaximumReplayTheLastStoredOne) {
    const std::optional<BoardJson> last =
        loadLevelRecord(levels(), DEFAULT_MAX_LEVEL, DEFAULT_MAX_LEVEL);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->index, DEFAULT_MAX_LEVEL);
    EXPECT_EQ(last->pieces, (std::vector<int32_t>{5, 5}));

    LogCapture log;
    const std::optional<BoardJson> beyond =
        loadLevelRecord(levels(), DEFAULT_MAX_LEVEL, DEFAULT_MAX_LEVEL + 5);
    ASSERT_TRUE(beyond);
    // Whole records are compared, so the index must match too: asking for 105 yields index 100,
    // not 105.
    EXPECT_EQ(*beyond, *last);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().front(), "Load level 100 LevelString/Level_100");

    // The maximum is the caller's: with 1, level 2 (an empty file) is never read.
    const std::optional<BoardJson> clamped = loadLevelRecord(levels(), 1, 2);
    ASSERT_TRUE(clamped);
    EXPECT_EQ(clamped->index, 1);
    EXPECT_EQ(clamped->pieces, (std::vector<int32_t>{0, 1, 2, 2, 1, 0}));
}

TEST(LevelLoader, FailsWithTheReasonForMissingEmptyAndMalformedRecords) {
    struct Case {
        int32_t index;
        std::string failure;
    };
    // The clamp works only at the upper end. Index -1 is not raised to 0 but goes into the path as
    // it is and fails like the missing level 4.
    const std::vector<Case> cases{
        {4, "Load failed LevelString/Level_4: no such resource"},
        {-1, "Load failed LevelString/Level_-1: no such resource"},
        {2, "Load failed LevelString/Level_2: the resource is empty"},
        {3, "Load failed LevelString/Level_3: `pieces` has 4 values but R x C is 2 x 3 = 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        LogCapture log;
        EXPECT_FALSE(loadLevelRecord(levels(), DEFAULT_MAX_LEVEL, c.index));
        const std::string path = "LevelString/Level_" + std::to_string(c.index);
        // The full list is compared: the attempt is logged before its failure, and no success line
        // may follow.
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string>{"Load level " + std::to_string(c.index) + " " + path,
                                            c.failure}));
    }
}

}  // namespace
}  // namespace tess
