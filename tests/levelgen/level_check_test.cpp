// The level set's check: records present and well formed, tiles in pairs, and
// a tutorial whose three highlighted pairs really play on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "game/board/board.h"
#include "scenes/headless_play.h"
#include "support/play_fixture.h"
#include "support/temp_dir.h"
#include "tools/levelgen/level_check.h"
#include "tools/levelgen/level_file.h"

namespace tess {
namespace {

// Pairs at (2,0)-(2,2), (1,2)-(3,1) and (4,0)-(4,2), joinable one after another.
BoardJson goodTutorial() {
    // The rows are written top line first while cells count from the bottom, so the last line is
    // row 0: the two 1s lie at (1, 2) and (3, 1), and pieces[r * 3 + c] reaches a cell. The order
    // of the pairs matters. The 1s can meet only through row 2, which opens once the 0s have gone.
    // The 2s have a 6 between them and a 5 under the left one, so their path has to run outside
    // the board.
    return test::recordFromRows({
        {2, 6, 2},
        {5, 1, 6},
        {0, -3, 0},
        {5, 4, 1},
        {3, 4, 3},
    });
}

BoardJson smallLevel(int32_t index) {
    // The folder check compares records without their index, so the index alone would leave two
    // small levels equal; the duration, 21 s for index 1 and 22 s for index 2, keeps them apart.
    BoardJson level = test::recordFromRows({{1, 2}, {2, 1}});
    level.index = index;
    level.needRandomPos = true;
    level.duration = 20.0f + static_cast<float>(index);  // no two levels alike
    return level;
}

bool mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    for (const std::string& p : problems) {
        if (p.find(fragment) != std::string::npos) return true;
    }
    return false;
}

TEST(TutorialCheck, TheHandMadeTutorialShapeHasNoProblem) {
    EXPECT_TRUE(tutorialProblems(makeHeadlessPlay, goodTutorial()).empty());
    // A shift that first moves the board at turn 3 comes after the tutorial.
    BoardJson lateShift = goodTutorial();
    lateShift.dirs = {{2, Board::DIR_LEFT}};
    // Start turns 2 for a shift and 3 for a bomb are the lowest that pass: the cases below refuse
    // a shift from 1 and a bomb from 2, which would fall within turns 0 to 2.
    lateShift.bombs = {{3, 60}};
    EXPECT_TRUE(tutorialProblems(makeHeadlessPlay, lateShift).empty());
}

TEST(TutorialCheck, EachWayATutorialCanFailIsNamed) {
    const struct {
        const char* what;
        std::function<void(BoardJson&)> spoil;
        const char* expected;
    } cases[] = {
        {"too small",
         [](BoardJson& t) {
             // Every value still comes in twos, so only the row count, 4 in place of 5, is at odds
             // with the tutorial.
             t = test::recordFromRows({{0, 0, 1}, {1, 2, 2}, {3, 3, 4}, {4, 5, 5}});
         },
         "at least 5 rows"},
        {"shuffled at the start", [](BoardJson& t) { t.needRandomPos = true; }, "needRandomPos"},
        {"random shifts", [](BoardJson& t) { t.needRandomDir = true; }, "needRandomDir"},
        {"shifts from turn 1",
         [](BoardJson& t) {
             t.dirs = {{0, Board::DIR_DOWN}};
         },
         "dirs[0]"},
        {"rings turn from turn 2",
         [](BoardJson& t) {
             // The first entry starts late enough to pass and the second does not, so the number
             // in the message is the entry's place in the list, not its turn.
             t.dirs = {{3, 0}, {1, Board::DIR_BANGCHUYEN}};
         },
         "dirs[1]"},
        {"a bomb at turn 2",
         [](BoardJson& t) {
             t.bombs = {{2, 90}};
         },
         "bombs[0]"},
        {"the second pair is not equal",
         [](BoardJson& t) { std::swap(t.pieces[1 * 3 + 2], t.pieces[1 * 3 + 0]); },
         "tutorial turn 1: the highlighted cells (1, 2) and (3, 1) hold 5 and 1"},
        {"the first pair is walled in",
         [](BoardJson& t) {
             // Cell (2, 1) is the gap that joins the two 0s. The 6 put there is the one taken from
             // (3, 2), so the board keeps its pairs and only the path is lost.
             t.pieces[2 * 3 + 1] = 6;
             t.pieces[3 * 3 + 2] = NUMBER_NONE;
         },
         "tutorial turn 0: no path"},
        {"a highlighted cell is empty",
         [](BoardJson& t) {
             // Both 2s go, not just one, so the values stay paired and the count in the message is
             // 0.
             t.pieces[4 * 3 + 0] = NUMBER_NONE;
             t.pieces[4 * 3 + 2] = NUMBER_NONE;
         },
         "tutorial turn 2: 0 of the two highlighted cells hold a tile"},
    };
    for (const auto& c : cases) {
        BoardJson tutorial = goodTutorial();
        c.spoil(tutorial);
        const std::vector<std::string> problems = tutorialProblems(makeHeadlessPlay, tutorial);
        EXPECT_TRUE(mentions(problems, c.expected))
            << c.what << ": " << (problems.empty() ? "no problem found" : problems.front());
    }
}

TEST(PairCheck, AnOddNumberOfOccupiedCellsIsNamed) {
    // -3 is an empty cell, but -1 takes up a cell: 4 are occupied on the first board, 5 on the
    // second.
    EXPECT_FALSE(oddBoard(test::recordFromRows({{1, -3, 1}, {-3, 2, 2}})));
    const std::optional<std::string> odd = oddBoard(test::recordFromRows({{1, -3, 1}, {-1, 2, 2}}));
    ASSERT_TRUE(odd);
    EXPECT_EQ(*odd, "5 occupied cells, an odd number: one tile can never be paired");
}

TEST(PairCheck, NamesEveryValueThatIsNotPaired) {
    // Eight cells are occupied, so a plain parity check would pass this board; only counting each
    // value finds the single -1 and the three 3s. The problems come in ascending order of value.
    const BoardJson level = test::recordFromRows({{-1, 3, 3}, {3, -3, 0}, {0, 5, 5}});
    const std::vector<std::string> problems = unpairedValues(level);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "value -1 occurs once, not in pairs");
    EXPECT_EQ(problems[1], "value 3 occurs 3 times, not in pairs");
}

class FolderCheckTest : public ::testing::Test {
  protected:
    FolderCheckTest() : folder_(scratch_.path() / "levels") {}

    void write(const BoardJson& level) { ASSERT_TRUE(writeLevelFile(folder_, level).ok); }
    void writeText(int32_t index, const std::string& text) {
        // A stream does not create folders and its failure goes unnoticed, so a test has to call
        // write() before this.
        std::ofstream(levelFilePath(folder_, index)) << text;
    }

    test::TempDir scratch_{"tessaloo-check"};
    std::filesystem::path folder_;
};

TEST_F(FolderCheckTest, AGoodFolderHasNoProblem) {
    write(goodTutorial());
    write(smallLevel(1));
    write(smallLevel(2));
    EXPECT_TRUE(checkLevelFolder(makeHeadlessPlay, folder_, 2).empty());
}

TEST_F(FolderCheckTest, EveryBrokenRecordIsReportedWithItsLevel) {
    BoardJson tutorial = goodTutorial();
    tutorial.needRandomPos = true;
    write(tutorial);
    writeText(2, R"({"R":2,"C":2,"pieces":[1,1,1]})");
    BoardJson unpaired = smallLevel(3);
    // pieces[0] is the bottom left cell and held a 2, so the change leaves one 2 and one 7: two
    // problems for one level.
    unpaired.pieces[0] = 7;
    write(unpaired);
    write(smallLevel(4));

    const std::vector<LevelProblem> problems = checkLevelFolder(makeHeadlessPlay, folder_, 5);
    ASSERT_EQ(problems.size(), 6u);
    EXPECT_EQ(problems[0].level, 0);
    EXPECT_NE(problems[0].message.find("needRandomPos"), std::string::npos);
    EXPECT_EQ(problems[1].level, 1);
    EXPECT_NE(problems[1].message.find("missing"), std::string::npos);
    EXPECT_EQ(problems[2].level, 2);
    EXPECT_NE(problems[2].message.find("malformed"), std::string::npos);
    EXPECT_EQ(problems[3].level, 3);
    EXPECT_EQ(problems[3].message, "value 2 occurs once, not in pairs");
    EXPECT_EQ(problems[4].level, 3);
    EXPECT_EQ(problems[4].message, "value 7 occurs once, not in pairs");
    EXPECT_EQ(problems[5].level, 5);
    EXPECT_NE(problems[5].message.find("missing"), std::string::npos);
}

TEST_F(FolderCheckTest, DuplicatesOddBoardsAndPairsOnEmptyCellsAreNamed) {
    write(goodTutorial());
    write(smallLevel(1));
    BoardJson twin = smallLevel(1);
    // Only the index changes; the duration stays at level 1's 21 s, so the two records count as
    // the same.
    twin.index = 2;
    write(twin);
    BoardJson odd = smallLevel(3);
    // Removing one 2 breaks two rules at once, the even cell count (3 are left) and the pairing of
    // the 2s.
    odd.pieces[0] = NUMBER_NONE;
    write(odd);
    // A pair written where the board is empty, with an empty value the game does not know.
    writeText(4, R"({"R":2,"C":2,"pieces":[1,-2,1,-2]})");
    BoardJson twinOfTheTutorial = goodTutorial();
    twinOfTheTutorial.index = 5;
    write(twinOfTheTutorial);

    const std::vector<LevelProblem> problems = checkLevelFolder(makeHeadlessPlay, folder_, 5);
    const struct {
        int32_t level;
        const char* fragment;
    } expected[] = {
        {2, "the same record as Level_1 apart from the index"},
        {3, "3 occupied cells, an odd number"},
        {3, "occurs once, not in pairs"},
        {4, "malformed"},
        {4, "pieces[1]` holds -2"},
        {5, "the same record as Level_0"},
    };
    for (const auto& e : expected) {
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&](const LevelProblem& p) {
                                    return p.level == e.level &&
                                           p.message.find(e.fragment) != std::string::npos;
                                }))
            << "Level_" << e.level << ": " << e.fragment;
    }
    // Of two equal records only the later one is reported, so level 1 has to stay clear.
    EXPECT_TRUE(std::none_of(problems.begin(), problems.end(),
                             [](const LevelProblem& p) { return p.level == 1; }));
}

}  // namespace
}  // namespace tess
