// The difficulty curve's rules on tables made to pass and then broken one
// rule at a time, the reader of the level table, and the shipped set: its
// committed table holds the curve and a rerun of a sample gives the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "tools/levelgen/level_curve.h"
#include "tools/levelgen/level_file.h"

namespace tess {
namespace {

constexpr size_t QUICK = 0;
constexpr size_t AVERAGE = 1;
constexpr size_t SLOW = 2;
const std::filesystem::path COMMITTED_TABLE =
    std::filesystem::path(TESSALOO_DOCS_DIR) / "levels.md";

// Each result is out of CURVE_SEEDS runs, 20 in these tables, so 12 wins is a rate of 0.60 and 7
// wins is 0.35.
PlayerResult result(int32_t wins, std::optional<double> share) {
    return PlayerResult{wins, CURVE_SEEDS, share};
}

// A set that keeps every rule: gentle waves with a spike at the ninth level,
// five spikes that beat the quick player now and then, a harder last wave.
CurveTable passingTable() {
    CurveTable table;
    const double shares[] = {0.40, 0.50, 0.52, 0.55, 0.56, 0.57, 0.58, 0.60, 0.62, 0.70};
    for (int32_t level = 1; level <= CURVE_LEVELS; ++level) {
        const int32_t place = (level - 1) % CURVE_WAVE + 1;
        const bool lastWave = level > CURVE_LEVELS - CURVE_WAVE;
        LevelResults r;
        r[QUICK] = result(20, 0.3);
        // place runs from 1 to 10, so the remainder puts the tenth level at shares[0], the
        // breather of 0.40, and the first at shares[1], 0.50. From there the share climbs to 0.70
        // at the ninth.
        r[AVERAGE] = result(20, shares[place % CURVE_WAVE]);
        // 12 of 20 is 0.60, just on the slow player's early floor; 10 of 20 gives the last wave a
        // rate 0.10 below the wave before it.
        r[SLOW] = result(lastWave ? 10 : 12, 0.8);
        // This has to come after the line above, whose result it replaces for the easy start,
        // where the slow player must win on every seed.
        if (level <= 10) r[SLOW] = result(20, 0.7);
        // Levels 19, 29 and so on to 99 become nine spikes; level 9 is left out because it belongs
        // to the easy start. The last spike's 7 of 20 is 0.35, exactly the average player's floor.
        if (place == 9 && level > 10) {
            r[AVERAGE] = result(lastWave ? 7 : 12, 0.7);
            // Levels 59, 69, 79, 89 and 99 are the ones that beat the quick player; without them
            // the rule that this player is challenged at times would fail.
            if (level > 50) r[QUICK] = result(17, 0.5);
        }
        table[level] = r;
    }
    return table;
}

// The place and the player must be equal and the message must contain the words, so a case cannot
// pass on a problem raised for another level.
bool names(const std::vector<CurveProblem>& problems, const std::string& where,
           const std::string& player, const std::string& words) {
    return std::any_of(problems.begin(), problems.end(), [&](const CurveProblem& p) {
        return p.where == where && p.player == player && p.message.find(words) != std::string::npos;
    });
}

std::string listed(const std::vector<CurveProblem>& problems) {
    std::string text;
    for (const CurveProblem& p : problems)
        text += p.where + " " + p.player + ": " + p.message + "\n";
    return text;
}

TEST(CurveRules, ATableThatKeepsTheCurvePasses) {
    const std::vector<CurveProblem> problems = setCurveProblems(passingTable());
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

// Each case edits a fresh passing table to break the rule it names, and the check looks for that
// one problem among any others the edit brings. The win counts for the floors sit one win below
// the limit: 6 of 20 is 0.30 against 0.35, 11 is 0.55 against 0.60, 2 is 0.10 against 0.15.
TEST(CurveRules, EachBrokenRuleNamesItsLevelAndPlayer) {
    const struct {
        const char* what;
        std::function<void(CurveTable&)> breakIt;
        std::string where, player, words;
    } cases[] = {
        {"easy start", [](CurveTable& t) { t[7][SLOW] = result(19, 0.9); }, "Level_7", "slow",
         "every seed"},
        {"average floor", [](CurveTable& t) { t[45][AVERAGE] = result(6, 0.9); }, "Level_45",
         "average", "under 0.35"},
        {"slow early floor", [](CurveTable& t) { t[22][SLOW] = result(11, 0.9); }, "Level_22",
         "slow", "under 0.60"},
        {"slow floor", [](CurveTable& t) { t[60][SLOW] = result(2, 0.9); }, "Level_60", "slow",
         "under 0.15"},
        {"quick never challenged",
         [](CurveTable& t) {
             // One loss in 20 does not make a level count as a challenge: with 19 wins everywhere
             // the message still says 0 levels.
             for (auto& [level, r] : t) r[QUICK] = result(19, 0.3);
         },
         "levels 1-100", "quick", "on 0 levels"},
        {"too many hard levels",
         [](CurveTable& t) {
             // Nine levels from 18 to 98, then 17 and 27, join the nine spikes from 19 to 99,
             // which makes the 20 in the message. A rate of 15 in 20 already counts as hard.
             for (int32_t level = 18; level <= 98; level += 10) t[level][AVERAGE] = result(15, 0.7);
             t[17][AVERAGE] = result(15, 0.7);
             t[27][AVERAGE] = result(15, 0.7);
         },
         "levels 1-100", "average", "on 20 levels"},
        {"plateau", [](CurveTable& t) { t[34][AVERAGE] = result(20, 0.45); }, "Level_34", "average",
         "easier than the wave's third level"},
        {"within the margin the plateau holds",
         [](CurveTable& t) {
             t[34][AVERAGE] = result(20, 0.53);
             t[35][AVERAGE] = result(20, 0.50);  // 0.05 under the third: clearly easier
         },
         "Level_35", "average", "easier than the wave's third level"},
        {"no breather", [](CurveTable& t) { t[40][AVERAGE] = t[39][AVERAGE]; }, "Level_40",
         "average", "no breather"},
        {"no rise", [](CurveTable& t) { t[29][AVERAGE] = result(20, 0.51); }, "Level_29", "average",
         "not harder than the wave's level 1"},
        {"last waves alike",
         [](CurveTable& t) {
             // With 81-90 copied over the last wave the slow player wins 12 of 20 in both, so the
             // drop the rule asks for is 0.
             for (int32_t level = 91; level <= 100; ++level) t[level] = t[level - 10];
         },
         "waves 81-90 and 91-100", "slow", "at least 0.05 lower"},
        {"missing level", [](CurveTable& t) { t.erase(50); }, "Level_50", "", "not in the table"},
    };
    for (const auto& c : cases) {
        CurveTable table = passingTable();
        c.breakIt(table);
        const std::vector<CurveProblem> problems = setCurveProblems(table);
        EXPECT_TRUE(names(problems, c.where, c.player, c.words)) << c.what << "\n"
                                                                 << listed(problems);
    }
    // The margin: a later level a hair quicker than the third is not called easier.
    CurveTable close = passingTable();
    // Level 33 is at 0.55, so 0.53 is 0.02 under it and passes, where the 0.50 in the case above
    // is refused.
    close[35][AVERAGE] = result(20, 0.53);
    EXPECT_TRUE(setCurveProblems(close).empty()) << listed(setCurveProblems(close));
}

TEST(CurveTableReader, ReadsTheLevelRowsAndRefusesABrokenOne) {
    test::TempDir dir("tessaloo-curve-table");
    const std::filesystem::path path = dir.path() / "levels.md";
    const std::string head =
        "# Levels\n\n| Level | Size | Quick wins | Quick time | Average wins | Average time | "
        "Slow wins | Slow time |\n|---:|---|---:|---:|---:|---:|---:|---:|\n";
    // A dash stands for no time and has to read as an empty share, not as 0. The blank line after
    // the second row ends the table, so the later line that starts with Level must not be taken
    // for a row.
    std::ofstream(path) << head << "| 0 | 5 × 3 | 20/20 | — | 20/20 | — | 20/20 | — |\n"
                        << "| 12 | 8 × 6 | 20/20 | 0.31 | 17/20 | 0.62 | 3/20 | 0.97 |\n\n"
                        << "| Level | not this one |\n";
    std::string error;
    const std::optional<CurveTable> table = readCurveTable(path, error);
    ASSERT_TRUE(table) << error;
    ASSERT_EQ(table->size(), 2u);
    EXPECT_EQ(table->at(0)[QUICK], (PlayerResult{20, 20, std::nullopt}));
    EXPECT_EQ(table->at(12)[AVERAGE], (PlayerResult{17, 20, 0.62}));
    EXPECT_EQ(table->at(12)[SLOW], (PlayerResult{3, 20, 0.97}));

    // In turn: more wins than runs, a time that is not a number, and a row cut short.
    for (const char* row : {"| 12 | 8 × 6 | 20/20 | 0.31 | 21/20 | 0.62 | 3/20 | 0.97 |",
                            "| 12 | 8 × 6 | 20/20 | 0.31 | 17/20 | soon | 3/20 | 0.97 |",
                            "| 12 | 8 × 6 | 20/20 | 0.31 | 17/20 |"}) {
        // Opening the stream again truncates the file, so the bad row is the only one. The reader
        // counts rows from the first one under the header, not from the top of the file.
        std::ofstream(path) << head << row << "\n";
        EXPECT_FALSE(readCurveTable(path, error)) << row;
        EXPECT_NE(error.find("row 1"), std::string::npos) << error;
    }
    std::ofstream(path) << "| Level | Size | Quick wins |\n";
    EXPECT_FALSE(readCurveTable(path, error));
    EXPECT_NE(error.find("Quick wins"), std::string::npos) << error;
    EXPECT_FALSE(readCurveTable(dir.path() / "none.md", error));
}

TEST(CurveSample, SpreadsOverTheSetAndEveryPlaceInAWave) {
    // Ten picks from 1 to 100 are nine steps of 11, so each lands one place further in its wave:
    // 12 is place 2, 23 is place 3, 100 is place 10. A sample larger than the set gives the whole
    // set.
    EXPECT_EQ(curveSample(10, 100), (std::vector<int32_t>{1, 12, 23, 34, 45, 56, 67, 78, 89, 100}));
    EXPECT_EQ(curveSample(0, 100), std::vector<int32_t>{});
    EXPECT_EQ(curveSample(3, 2), (std::vector<int32_t>{1, 2}));
}

TEST(ShippedCurve, TheCommittedTableKeepsTheCurve) {
    std::string error;
    const std::optional<CurveTable> table = readCurveTable(COMMITTED_TABLE, error);
    ASSERT_TRUE(table) << error;
    const std::vector<CurveProblem> problems = setCurveProblems(*table);
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

// A few levels rerun by the checker as CI runs it; the table must be what the
// shipped levels and players give today. Its 240 runs take about 20 s in the
// release build and many minutes under the sanitizers, which the mismatch test
// below already takes through the same rerun.
TEST(ShippedCurve, ARerunOfASampleMatchesTheCommittedTable) {
#ifdef __SANITIZE_ADDRESS__
    // GTEST_SKIP returns from the test, so the rerun below is still compiled but does not run.
    GTEST_SKIP() << "rerun in the release build's suite";
#endif
    test::TempDir dir("tessaloo-curve-rerun");
    const test::ToolRun run =
        test::runTool(std::string(TESSALOO_LEVELGEN_PATH) + " check --curve " + "--table " +
                          COMMITTED_TABLE.string() + " --sample 4 --jobs 6",
                      dir.path() / "stderr.txt");
    EXPECT_EQ(run.exitCode, 0) << run.out << test::readText(dir.path() / "stderr.txt");
    EXPECT_NE(
        run.out.find("curve: reran 4 levels with 3 players on 20 seeds, rules over the table: "
                     "0 problems"),
        std::string::npos)
        << run.out;
}

TEST(ShippedCurve, TheCheckerNamesTheLevelAndPlayerOfAMismatch) {
    test::TempDir dir("tessaloo-curve-doctored");
    std::ifstream in(COMMITTED_TABLE);
    std::stringstream text;
    text << in.rdbuf();
    // Level 1's quick player said to have lost once.
    const std::string doctored = std::regex_replace(
        text.str(), std::regex(R"((\n\| 1 \|(?:[^|\n]*\|){8}) 20/20)"), "$1 19/20");
    // The pattern steps over the eight cells after the level number and changes the 20/20 that
    // follows. If the table's columns move it matches nothing, and the checker would be given an
    // unchanged table, so the test stops at this point.
    ASSERT_NE(doctored, text.str());
    const std::filesystem::path table = dir.path() / "levels.md";
    std::ofstream(table) << doctored;
    const test::ToolRun run =
        test::runTool(std::string(TESSALOO_LEVELGEN_PATH) + " check --curve --table " +
                          table.string() + " --sample 1 --jobs 3",
                      dir.path() / "stderr.txt");
    // 1 stands for problems found; the tool keeps 2 for flags it cannot use.
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find("Level_1 quick player: the table says 19/20"), std::string::npos)
        << run.out;
    // The one changed cell is reported twice: the rerun disagrees with the table, and 19 of 20
    // also breaks the curve's rule for the easy start.
    EXPECT_NE(run.out.find("Level_1 quick player: wins 19/20"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace tess
