// The command-line tool as a user runs it: real process, JSON on stdout,
// exit code 2 and a message on stderr for bad input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace tess {
namespace {

using CliResult = test::ToolRun;

// Drives the tool's findway, needswap, shift, replay and spin commands as child processes and
// judges them by exit code, stdout and stderr. A test writes its level or tap files into the
// fixture's scratch folder, passes their paths to the tool and checks what comes back. The stderr
// text belongs to the latest run, so it has to be read before the next one. Boards are listed row
// by row from the bottom, with -3 for an empty cell.
class CliTest : public ::testing::Test {
  protected:
    CliTest() : dir_(scratch_.path()) {}

    // Overwrites a file of the same name, so files used together need different names. Most tests
    // put the returned path into the command unquoted, so the name must hold no spaces or shell
    // characters.
    std::string file(const std::string& name, const std::string& text) {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path) << text;
        return path.string();
    }

    CliResult run(const std::string& args) {
        return test::runTool(std::string(TESSALOO_CLI_PATH) + " " + args, dir_ / "stderr.txt");
    }

    std::string stderrText() const { return test::readText(dir_ / "stderr.txt"); }

    // A full 3 x 3 board; the 0s sit at the ends of the top row, the 7s side by side.
    const std::string level_ = R"({"R":3,"C":3,"pieces":[1,2,3,4,7,7,0,5,0]})";
    test::TempDir scratch_{"tessaloo-cli"};
    std::filesystem::path dir_;
};

TEST_F(CliTest, FindWayPrintsThePathOrNotFound) {
    const std::string level = file("level.json", level_);
    // Cells are given as row and column, start first: (2, 0) and (2, 2) are the two 0s. The 5
    // between them blocks the straight way, so the path goes round outside the top row with two
    // turns.
    const CliResult top = run("findway " + level + " 2 0 2 2");
    EXPECT_EQ(top.exitCode, 0);
    EXPECT_EQ(top.out, "{\"found\":true,\"angleCount\":2,\"tail\":[1,4,4,2],\"end\":[2,2]}\n");
    // Opposite corners of a full board need three turns: only the looser search finds one.
    EXPECT_EQ(run("findway " + level + " 0 0 2 2").out, "{\"found\":false}\n");
    // These corners hold a 1 and a 0, so with --fail a path is reported even between unlike
    // pieces.
    const CliResult loose = run("findway " + level + " 0 0 2 2 --fail");
    EXPECT_EQ(loose.exitCode, 0);
    EXPECT_NE(loose.out.find("\"angleCount\":3"), std::string::npos) << loose.out;
}

TEST_F(CliTest, NeedSwapAndShift) {
    const std::string level = file("level.json", level_);
    EXPECT_EQ(run("needswap " + level).out, "{\"needSwap\":false}\n");
    // Each pair sits on a diagonal of a full 2 x 2 board: three turns apart.
    const std::string stuck = file("stuck.json", R"({"R":2,"C":2,"pieces":[0,1,1,0]})");
    EXPECT_EQ(run("needswap " + stuck).out, "{\"needSwap\":true}\n");
    // A lone 4 between two empty cells has no partner, and that too counts as needing a swap.
    const std::string single = file("single.json", R"({"R":1,"C":3,"pieces":[-3,4,-3]})");
    EXPECT_EQ(run("needswap " + single).out, "{\"needSwap\":true}\n");
    const std::string gappy = file("gappy.json", R"({"R":1,"C":4,"pieces":[1,-3,2,-3]})");
    // The first number picks the direction: 1 closes the gaps to the left, 2 to the right, 0 moves
    // nothing. The pieces keep their order. The last run still sees the original row, so shift
    // does not write its result back to the file.
    EXPECT_EQ(run("shift " + gappy + " 1 1").out, "{\"pieces\":[1,2,-3,-3]}\n");
    EXPECT_EQ(run("shift " + gappy + " 2 1").out, "{\"pieces\":[-3,-3,1,2]}\n");
    EXPECT_EQ(run("shift " + gappy + " 0 1").out, "{\"pieces\":[1,-3,2,-3]}\n");
}

TEST_F(CliTest, BadInputExitsTwoWithAReason) {
    const std::string level = file("level.json", level_);
    struct Case {
        std::string args;
        std::string reason;
    };
    // The files are written while the table is built, so they carry different names. wide.json has
    // a wrong piece count as well as too many columns, but the message has to name the columns.
    const Case cases[] = {
        {"findway " + (dir_ / "missing.json").string() + " 0 0 0 1", "cannot read level file"},
        {"findway " + file("bad.json", "{\"R\":2,") + " 0 0 0 1", "bad level record"},
        {"findway " + file("short.json", R"({"R":2,"C":2,"pieces":[1]})") + " 0 0 0 1", "pieces"},
        {"findway " + level + " 0 0 5 0", "outside"},
        {"findway " + level + " 0 0 0 0", "the same"},
        {"findway " + file("hole.json", R"({"R":1,"C":3,"pieces":[1,-3,1]})") + " 0 0 0 1",
         "empty"},
        {"findway " + level + " 0 0", "required"},
        {"needswap " + file("tile.json", R"({"R":1,"C":2,"pieces":[1,25]})"), "pieces[1]"},
        {"needswap " + dir_.string(), "is a directory, not a file"},
        {"needswap " + file("wide.json", R"({"R":2,"C":300,"pieces":[]})"),
         "`C` must be 1 to 64, got 300"},
        {"needswap " +
             file("fuse.json", R"({"R":1,"C":2,"pieces":[0,0],"bombs":[{"duration":-1}]})"),
         "`bombs[0].duration` must be above 0"},
    };
    for (const Case& k : cases) {
        const CliResult r = run(k.args);
        EXPECT_EQ(r.exitCode, 2) << k.args;
        EXPECT_TRUE(r.out.empty()) << k.args;
        EXPECT_NE(stderrText().find(k.reason), std::string::npos) << k.args << "\n" << stderrText();
    }
}

// Files that are no plain file, or too large, are refused before a byte is
// read: a FIFO would hang the tool and a device would fill its memory.
TEST_F(CliTest, LevelAndTapFilesThatAreNoPlainFileOrTooLargeAreRefused) {
    const std::string level = file("level.json", level_);
    const std::string fifo = (dir_ / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // 2^20 + 1 = 1048577 bytes, one more than the limit quoted in the message below.
    const std::string huge = file("huge.json", std::string((1u << 20) + 1, ' '));
    // A # starts a comment in a tap file, so the content is harmless and the size is what gets it
    // refused.
    const std::string hugeTaps = file("huge.txt", std::string((1u << 20) + 1, '#'));
    struct Case {
        std::string args;
        std::string reason;
    };
    const Case cases[] = {
        {"needswap " + fifo, "cannot read level file " + fifo + ": is not a regular file"},
        {"needswap /dev/zero", "cannot read level file /dev/zero: is not a regular file"},
        {"needswap " + huge, "is larger than its limit of 1048576 bytes"},
        {"replay " + level + " --seed 1 --taps " + fifo,
         "cannot read tap file " + fifo + ": is not a regular file"},
        {"replay " + level + " --seed 1 --taps " + hugeTaps, "is larger than its limit"},
    };
    for (const Case& k : cases) {
        const CliResult r = run(k.args);
        EXPECT_EQ(r.exitCode, 2) << k.args;
        EXPECT_NE(stderrText().find(k.reason), std::string::npos) << k.args << "\n" << stderrText();
    }
}

TEST_F(CliTest, TheLargestBoardLoadsAndOneLargerIsRefused) {
    std::string pieces;
    // The kinds 0 to 19 repeat across the rows. 64 leaves 4 when divided by 20, so a cell never
    // matches the one above it and no equal pieces touch. A move still exists: columns 0 and 20 of
    // the bottom row both hold 0 and join by a path outside the board.
    for (int k = 0; k < 64 * 64; ++k) {
        if (k > 0) pieces += ',';
        pieces += std::to_string(k % 20);
    }
    const CliResult largest =
        run("needswap " + file("largest.json", R"({"R":64,"C":64,"pieces":[)" + pieces + "]}"));
    EXPECT_EQ(largest.exitCode, 0) << stderrText();
    EXPECT_EQ(largest.out, "{\"needSwap\":false}\n");
    // The list still has 4096 entries where 65 x 64 needs 4160, but the message has to name the
    // row count.
    const CliResult taller =
        run("needswap " + file("taller.json", R"({"R":65,"C":64,"pieces":[)" + pieces + "]}"));
    EXPECT_EQ(taller.exitCode, 2);
    EXPECT_NE(stderrText().find("`R` must be 1 to 64, got 65"), std::string::npos) << stderrText();
}

TEST_F(CliTest, ReplayIsRepeatableAndReportsTheLevel) {
    // Two pairs side by side: both matches within the combo window win the level.
    const std::string level =
        file("two.json", R"({"index":3,"R":2,"C":2,"pieces":[0,0,1,1],"duration":60.0})");
    // A tap is a time in seconds, a row and a column; comments and blank lines are skipped. The
    // matches complete at 0.8 and 2.3, which is 1.5 s apart.
    const std::string taps =
        file("taps.txt", "# first pair\n0.5 0 0\n0.8 0 1\n\n2.0 1 0\n2.3 1 1\n");
    const CliResult first = run("replay " + level + " --seed 5 --taps " + taps);
    ASSERT_EQ(first.exitCode, 0) << stderrText();
    EXPECT_EQ(run("replay " + level + " --seed 5 --taps " + taps).out, first.out);
    EXPECT_NE(first.out.find("\"pieces\":[-3,-3,-3,-3]"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\"outcome\":\"won\""), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\"comboCount\":2"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\"combo\",\"eat_star\""), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\"first_play_3\""), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\"first_complete_play_3\""), std::string::npos) << first.out;

    // No taps on a timed level: the timer runs out and the level is lost.
    const std::string quick =
        file("quick.json", R"({"index":2,"R":1,"C":2,"pieces":[4,4],"duration":3.0})");
    // An empty tap file is valid, and the replay does not end with the taps: it runs on until the
    // 3 s are used up.
    const CliResult lost = run("replay " + quick + " --seed 1 --taps " + file("none.txt", ""));
    EXPECT_EQ(lost.exitCode, 0);
    EXPECT_NE(lost.out.find("\"outcome\":\"lost\""), std::string::npos) << lost.out;
    EXPECT_NE(lost.out.find("\"first_fail_play_2\""), std::string::npos) << lost.out;
}

TEST_F(CliTest, ReplayRejectsBadTapFilesNamingTheLine) {
    const std::string level = file("two.json", R"({"R":2,"C":2,"pieces":[0,0,1,1]})");
    struct Case {
        std::string taps;
        std::string reason;
    };
    // Line numbers in the messages start at 1. A fourth field is refused like plain text, times
    // may not go back, and row 3 lies outside a board with rows 0 and 1. The time 3600.001 must be
    // quoted in full: rounded to 3600, the message would contradict itself.
    const Case cases[] = {
        {"0.5 0 0\nhello\n", "line 2"},
        {"0.5 0 0 9\n", "line 1"},
        {"1.0 0 0\n0.5 0 1\n", "line 2: time"},
        {"0.5 0 0\n0.7 3 0\n", "line 2: cell (3, 0) is outside"},
        {"-1 0 0\n", "line 1"},
        // A replay runs on until after its last tap: its time is bounded.
        {"0.5 0 0\n1e9 0 1\n", "line 2: time 1e9 is past the limit of 3600 s"},
        {"3600.5 0 0\n", "line 1: time 3600.5 is past the limit"},
        {"3600.001 0 0\n", "line 1: time 3600.001 is past the limit"},
    };
    for (const Case& k : cases) {
        const CliResult r = run("replay " + level + " --seed 1 --taps " + file("taps.txt", k.taps));
        EXPECT_EQ(r.exitCode, 2) << k.taps;
        EXPECT_NE(stderrText().find(k.reason), std::string::npos) << k.taps << "\n" << stderrText();
    }
    EXPECT_EQ(run("replay " + level + " --seed 1 --taps " + (dir_ / "nope.txt").string()).exitCode,
              2);
    EXPECT_EQ(run("replay " + level + " --seed 1 --fps 0 --taps " + file("t.txt", "")).exitCode, 2);
    const CliResult directory = run("replay " + level + " --seed 1 --taps " + dir_.string());
    EXPECT_EQ(directory.exitCode, 2);
    EXPECT_TRUE(directory.out.empty()) << directory.out;
    EXPECT_NE(stderrText().find("tap file " + dir_.string() + " is a directory"), std::string::npos)
        << stderrText();
}

TEST_F(CliTest, SpinPrintsOneRepeatableLinePerSpinThatPaysItsSector) {
    const CliResult three = run("spin --seed 7 --fps 30 --spins 3");
    ASSERT_EQ(three.exitCode, 0) << stderrText();
    EXPECT_EQ(run("spin --seed 7 --fps 30 --spins 3").out, three.out);
    std::vector<std::string> lines;
    std::istringstream text(three.out);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << three.out;
    // {"targetStop":i,"restAngle":a,"gold":g,"coins":[...]}
    const std::regex shape(
        R"(\{"targetStop":([0-7]),"restAngle":([0-9.]+),"gold":([0-9]+),"coins":\[([0-9,]*)\]\})");
    // What sectors 0 to 7 pay. The pattern limits targetStop to that range, so the lookups below
    // stay inside the array.
    const int values[] = {20, 40, 20, 50, 100, 20, 40, 10};
    for (const std::string& line : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, shape)) << line;
        const int stop = std::stoi(m[1]);
        const double rest = std::stod(m[2]);
        // Sectors are 45 degrees wide and centred on stop * 45, and the distance is taken round
        // the circle. For stop 0 and a rest of 350, fmod gives 350 and the next line turns it into
        // 10, inside the half sector of 22.5.
        double off = std::fmod(std::fabs(rest - stop * 45.0), 360.0);
        if (off > 180) off = 360 - off;
        EXPECT_LT(off, 22.5) << line;
        EXPECT_EQ(std::stoi(m[3]), values[stop]) << line;
        // An empty coin list passes the pattern but sums to 0, and no sector pays 0, so it would
        // fail here.
        int sum = 0;
        std::istringstream coins(m[4].str());
        for (std::string coin; std::getline(coins, coin, ',');) sum += std::stoi(coin);
        EXPECT_EQ(sum, values[stop]) << line;
    }
    // One spin by default: the first line of the same run.
    EXPECT_EQ(run("spin --seed 7 --fps 30").out, lines.front() + "\n");
}

TEST_F(CliTest, SpinRefusesBadFlagsWithExitTwo) {
    // In order: no seed, no frame rate, a rate of 0, a rate of 1001, zero spins, a seed that is no
    // number, and an unknown flag.
    for (const char* args : {"spin --fps 30", "spin --seed 1", "spin --seed 1 --fps 0",
                             "spin --seed 1 --fps 1001", "spin --seed 1 --fps 30 --spins 0",
                             "spin --seed x --fps 30", "spin --seed 1 --fps 30 --color red"}) {
        const CliResult r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_TRUE(r.out.empty()) << args;
        EXPECT_FALSE(stderrText().empty()) << args;
    }
}

}  // namespace
}  // namespace tess
