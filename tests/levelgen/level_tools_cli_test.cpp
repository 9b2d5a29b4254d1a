// tessaloo-levelgen and tessaloo-cli autoplay as a designer runs them: real
// processes, exit code 2 and a reason for bad flags.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "tools/levelgen/level_file.h"

namespace tess {
namespace {

const std::filesystem::path LEVELGEN = TESSALOO_LEVELGEN_PATH;

using test::ToolRun;

class LevelToolsCliTest : public ::testing::Test {
  protected:
    LevelToolsCliTest() : dir_(scratch_.path()) {}

    // Every run sends its stderr to the same file, so stderrText() has to be read before the next
    // run starts.
    ToolRun run(const std::filesystem::path& tool, const std::string& args) {
        return test::runTool(tool.string() + " " + args, dir_ / "stderr.txt");
    }
    ToolRun levelgen(const std::string& args) { return run(LEVELGEN, args); }
    ToolRun cli(const std::string& args) { return run(TESSALOO_CLI_PATH, args); }

    std::string stderrText() const { return test::readText(dir_ / "stderr.txt"); }

    std::string folder(const std::string& name) const { return (dir_ / name).string(); }

    // Declared before dir_, because members are initialised in this order and dir_ is taken from
    // its path.
    test::TempDir scratch_{"tessaloo-level-tools"};
    std::filesystem::path dir_;
};

TEST_F(LevelToolsCliTest, SeriesIsRepeatableAndOneMakesTheLevelItIsAskedFor) {
    ASSERT_TRUE(std::filesystem::exists(LEVELGEN)) << "build tessaloo-levelgen first";
    ASSERT_EQ(levelgen("series --from 2 --to 4 --seed 9 --out " + folder("a")).exitCode, 0)
        << stderrText();
    // The seed is the same and only the folder differs, so the two series have to agree record by
    // record: nothing in a level may depend on where it is written or on the process that made it.
    ASSERT_EQ(levelgen("series --from 2 --to 4 --seed 9 --out " + folder("b")).exitCode, 0);
    for (int32_t index = 2; index <= 4; ++index) {
        const LevelRead a = readLevelFile(levelFilePath(folder("a"), index));
        const LevelRead b = readLevelFile(levelFilePath(folder("b"), index));
        ASSERT_TRUE(a.record) << a.error;
        ASSERT_TRUE(b.record) << b.error;
        EXPECT_EQ(*a.record, *b.record) << index;
        EXPECT_EQ(a.record->index, index);
    }
    // --from bounds what is written as well: no level 1 may appear beside levels 2 to 4.
    EXPECT_FALSE(std::filesystem::exists(levelFilePath(folder("a"), 1)));

    const ToolRun one = levelgen(
        "one --difficulty 5 --ring --bomb --duration --rockets 4 --index 7 --out " + folder("a"));
    ASSERT_EQ(one.exitCode, 0) << stderrText();
    const LevelRead made = readLevelFile(levelFilePath(folder("a"), 7));
    ASSERT_TRUE(made.record) << made.error;
    // Difficulty 5 without --size gives 12 x 7, which is 84 tiles; at 3.5 s a tile that is the 294
    // s expected below.
    EXPECT_EQ(made.record->R, 12);
    EXPECT_EQ(made.record->C, 7);
    EXPECT_EQ(made.record->duration, 294.0f);
    // --ring becomes a single entry that holds from turn 0.
    EXPECT_EQ(made.record->dirs, (std::vector<DirJson>{{0, 11}}));
    EXPECT_EQ(made.record->bombs.size(), 2u);
    // A rocket is a cell holding -1, and --rockets counts cells, not pairs, which is why an odd
    // number is refused further down.
    EXPECT_EQ(std::count(made.record->pieces.begin(), made.record->pieces.end(), -1), 4);

    ASSERT_EQ(
        levelgen("one --difficulty 1 --shape columns --duration --index 8 --out " + folder("a"))
            .exitCode,
        0)
        << stderrText();
    const LevelRead shaped = readLevelFile(levelFilePath(folder("a"), 8));
    ASSERT_TRUE(shaped.record) << shaped.error;
    // 16 holes and 24 tiles make a board of 40 cells. The time is counted on the tiles alone; all
    // 40 cells would have given 140 s.
    EXPECT_EQ(std::count(shaped.record->pieces.begin(), shaped.record->pieces.end(), -3), 16);
    EXPECT_EQ(shaped.record->duration, 84.0f);  // 24 tiles at 3.5 s

    // A board of its own size keeps the difficulty's features.
    ASSERT_EQ(
        levelgen("one --difficulty 5 --size 8x6 --kinds 12 --bomb --index 9 --out " + folder("a"))
            .exitCode,
        0)
        << stderrText();
    const LevelRead sized = readLevelFile(levelFilePath(folder("a"), 9));
    ASSERT_TRUE(sized.record) << sized.error;
    EXPECT_EQ(sized.record->R, 8);
    EXPECT_EQ(sized.record->C, 6);
    // The set takes in the value of every cell, so a hole (-3) or a rocket (-1) would count beside
    // the animals. The 48 cells have to hold exactly 12 distinct values.
    EXPECT_EQ(std::set<int32_t>(sized.record->pieces.begin(), sized.record->pieces.end()).size(),
              12u);
    EXPECT_EQ(sized.record->bombs.size(), 2u);
}

TEST_F(LevelToolsCliTest, CheckPassesAGoodFolderAndFailsABrokenOne) {
    ASSERT_TRUE(std::filesystem::exists(LEVELGEN)) << "build tessaloo-levelgen first";
    const std::string good = folder("good");
    std::filesystem::create_directories(good);
    // series refuses level 0, the tutorial, so the folder gets the packaged one. copy_file does
    // not create the target folder, hence the line before it.
    std::filesystem::copy_file(levelFilePath(packagedLevelFolder(), 0), levelFilePath(good, 0));
    ASSERT_EQ(levelgen("series --from 1 --to 2 --seed 3 --out " + good).exitCode, 0);
    const ToolRun passed = levelgen("check " + good + " --max-level 2");
    EXPECT_EQ(passed.exitCode, 0) << passed.out;
    EXPECT_NE(passed.out.find("0 problems"), std::string::npos) << passed.out;

    // Opening the stream truncates the generated file, so these records replace levels 2 and 1.
    // Level 2 is well formed but holds two values once each; level 1 has a good pair but a bomb
    // with a duration of 0.
    std::ofstream(levelFilePath(good, 2)) << R"({"R":1,"C":2,"pieces":[3,4]})";
    std::ofstream(levelFilePath(good, 1))
        << R"({"R":1,"C":2,"pieces":[3,3],"bombs":[{"startTurn":0,"duration":0}]})";
    // Raising --max-level to 3 asks for a level that was not written, so one run has three kinds
    // of problem to report, each under its own level.
    const ToolRun failed = levelgen("check " + good + " --max-level 3");
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.out.find("Level_1.txt: `bombs[0].duration` must be above 0 and at most 999"),
              std::string::npos)
        << failed.out;
    EXPECT_NE(failed.out.find("Level_2: value 3 occurs once"), std::string::npos) << failed.out;
    EXPECT_NE(failed.out.find("Level_3: missing"), std::string::npos) << failed.out;
}

TEST_F(LevelToolsCliTest, AutoplayWinsASmallLevelAndReportsIt) {
    const std::string level = (dir_ / "level.json").string();
    // Two pairs need only two matches, and the 60 s limit is far above the 4 s or so that the
    // steady run takes.
    std::ofstream(level) << R"({"index":3,"R":2,"C":2,"pieces":[0,0,1,1],"duration":60.0})";
    const ToolRun won = cli("autoplay " + level + " --seed 4 --think 1");
    ASSERT_EQ(won.exitCode, 0) << stderrText();
    // Position 0 means the output starts with this text. The text stops inside the number, which
    // leaves the further digits of the seconds open.
    EXPECT_EQ(won.out.find("{\"outcome\":\"won\",\"seconds\":4.0"), 0u) << won.out;
    EXPECT_NE(won.out.find("\"starMark\":"), std::string::npos) << won.out;
    EXPECT_NE(won.out.find("\"shuffles\":0}"), std::string::npos) << won.out;
    // The same command has to print the same text again, character for character.
    EXPECT_EQ(cli("autoplay " + level + " --seed 4 --think 1").out, won.out);

    const ToolRun person = cli("autoplay " + level + " --seed 4 --player slow");
    ASSERT_EQ(person.exitCode, 0) << stderrText();
    EXPECT_EQ(person.out.find("{\"outcome\":\"won\""), 0u) << person.out;
    EXPECT_NE(person.out.find("\"mistakes\":"), std::string::npos) << person.out;
    // With the same seed the slow player must still give another output than the steady one, which
    // shows that --player took effect.
    EXPECT_NE(person.out, won.out);
    EXPECT_EQ(cli("autoplay " + level + " --seed 4 --player slow").out, person.out);
}

TEST_F(LevelToolsCliTest, BadFlagsExitTwoWithAReason) {
    ASSERT_TRUE(std::filesystem::exists(LEVELGEN)) << "build tessaloo-levelgen first";
    const std::string level = (dir_ / "level.json").string();
    // This level is readable and paired, so the autoplay cases that use it fail on their flags and
    // not on the file.
    std::ofstream(level) << R"({"R":1,"C":2,"pieces":[0,0]})";
    // Each row is one command and a piece of the reason it must print. Some sit right at an edge:
    // 5x3 is 15 cells, which cannot all be paired; 10000 is one above the highest --max-level;
    // 18446744073709551616 is 2 to the 64th, one above the largest unsigned 64-bit number. A seed
    // of -1 must be refused, not wrapped round into a large unsigned value.
    const struct {
        bool levelgen;
        std::string args;
        std::string reason;
    } cases[] = {
        {true, "series --from 0 --to 3 --seed 1 --out " + folder("x"), "tutorial"},
        {true, "series --from 5 --to 3 --seed 1 --out " + folder("x"), "below --from"},
        {true, "series --from 1 --to 3", "--seed"},
        {true, "one --difficulty 6 --index 3 --out " + folder("x"), "--difficulty"},
        {true, "one --difficulty 2 --rockets 3 --index 3 --out " + folder("x"), "even"},
        {true, "one --difficulty 2 --index -4 --out " + folder("x"), "--index"},
        {true, "one --difficulty 2 --shape moon --index 3 --out " + folder("x"), "not a shape"},
        {true, "one --difficulty 2 --duration --seconds-per-tile 0 --index 3 --out " + folder("x"),
         "--seconds-per-tile"},
        {true, "one --difficulty 2 --dir --dir-from -1 --index 3 --out " + folder("x"),
         "--dir-from"},
        {true, "series --from 1 --to 3 --seed 1 --shape random2 --out " + folder("x"), "or random"},
        {true, "check " + folder("nowhere"), "no level folder"},
        {true, "check " + packagedLevelFolder().string() + " --max-level 2147483647",
         "--max-level must be 0 to 9999, got 2147483647"},
        {true, "check " + packagedLevelFolder().string() + " --max-level 10000", "0 to 9999"},
        {true, "shuffle", "subcommand"},
        {true, "check " + packagedLevelFolder().string() + " --sample 3", "requires --curve"},
        {true, "check " + packagedLevelFolder().string() + " --curve --table " + folder("none.md"),
         "cannot read"},
        {true, "one --difficulty 2 --size 13x7 --index 3 --out " + folder("x"), "--size"},
        {true, "one --difficulty 2 --size 8by5 --index 3 --out " + folder("x"), "--size"},
        {true, "one --difficulty 2 --size 5x3 --index 3 --out " + folder("x"), "odd"},
        {true, "one --difficulty 2 --size 7x5 --shape ring --index 3 --out " + folder("x"),
         "does not fit"},
        {true, "one --difficulty 2 --kinds 9 --index 3 --out " + folder("x"), "with --size"},
        {true, "one --difficulty 2 --size 8x6 --kinds 21 --index 3 --out " + folder("x"),
         "--kinds"},
        {false, "autoplay " + level + " --seed 1 --player fast", "the players are quick"},
        {false, "autoplay " + level + " --seed 1 --player slow --think 2", "excludes"},
        {false, "autoplay " + level + " --seed 1 --boosters", "needs a --player"},
        {false, "autoplay " + level + " --seed 1 --think -1", "--think"},
        {false, "autoplay " + level + " --seed 1 --think nan", "--think"},
        {false, "autoplay " + folder("missing.json") + " --seed 1", "cannot read"},
        {false, "autoplay " + level, "--seed"},
        {false, "autoplay " + level + " --seed -1", "expected a seed"},
        {false, "spin --seed 18446744073709551616 --fps 60", "expected a seed"},
        {true, "series --from 1 --to 3 --seed -1 --out " + folder("x"), "expected a seed"},
        {true, "one --difficulty 2 --index 3 --seed 2e3 --out " + folder("x"), "expected a seed"},
    };
    for (const auto& c : cases) {
        const ToolRun r = c.levelgen ? levelgen(c.args) : cli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        // The reason is checked as well as the code, since 2 alone could come from some other flag
        // than the one the row is about.
        EXPECT_NE(stderrText().find(c.reason), std::string::npos) << c.args << "\n" << stderrText();
    }
    // Every row with --out names this same folder, so its absence shows that the flags are refused
    // before anything is written.
    EXPECT_FALSE(std::filesystem::exists(folder("x")));
}

}  // namespace
}  // namespace tess
