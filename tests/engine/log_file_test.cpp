/*
 * Checks the log file from opening to closing: the stamp on each line, the size limit, the
 * previous run kept beside it, and lines held until a file is open. The logger's clocks, held
 * lines and open file are shared by the whole process, so the fixture sets the clocks before each
 * test and puts them back afterwards. Expected texts are built on a wall clock fixed at noon,
 * which lets whole files be compared exactly. Tests close or reopen the log before reading it
 * back.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "engine/scene.h"
#include "support/temp_dir.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// 2027-01-03T12:00:00.123Z.
constexpr int64_t NOON_MILLIS = 1'798'977'600'123;
// These are 33 characters; with the newline they make the 34 bytes that the limits below count for
// each line besides its text.
constexpr std::string_view NOON = "2027-01-03T12:00:00.123Z t=0.000 ";

class LogFileTest : public ::testing::Test {
  protected:
    LogFileTest() : dir_(scratch_.path()) {
        setLogWallClock([] { return NOON_MILLIS; });
        setLogGameClock(0);
    }
    // The file is closed in the destructor body, before the members go, so the scratch folder is
    // not removed while the log is still open in it.
    ~LogFileTest() override {
        closeLogFile();
        setLogWallClock(nullptr);
        setLogGameClock(0);
    }
    // The line as the file holds it, logged at noon at game time 0.
    static std::string atNoon(std::string_view line) {
        return std::string(NOON) + std::string(line) + "\n";
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    test::TempDir scratch_{"tessaloo-log"};
    fs::path dir_;
};

TEST_F(LogFileTest, KeepsThePreviousRunAndStopsAtItsLimit) {
    const fs::path path = dir_ / "game.log";
    ASSERT_TRUE(openLogFile(path, 1000));
    logLine("first run");
    logWarning("font missing");
    // Each line is 34 bytes of stamp, its text and a newline.
    ASSERT_TRUE(openLogFile(path, 2 * 34 + 40));
    // Opening the same path again moved the first run aside. The append works on a copy, so path
    // still names the current file.
    EXPECT_EQ(read(fs::path(path) += ".previous"),
              atNoon("first run") + atNoon("warning: font missing"));
    logLine("0123456789");        // 44 bytes
    logLine("0123456789abcdef");  // 94 in all
    logLine("0123456789abcdef");  // would pass 108: the file ends here
    logLine("beyond the limit");
    closeLogFile();
    const std::string text = read(path);
    // Searching from position 0 backwards can match nowhere but at the start, so this is a prefix
    // check. The closing notice goes past the limit itself: 94 bytes are in the file, and its
    // stamp alone brings it to 127 of 108.
    EXPECT_EQ(text.rfind(atNoon("0123456789") + atNoon("0123456789abcdef") + std::string(NOON) +
                             "log: the file reached its limit of 108 bytes",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.find("beyond the limit"), std::string::npos) << text;
}

// Both clocks as the line was logged: the wall clock in UTC to the millisecond,
// the game clock to the millisecond too.
TEST_F(LogFileTest, EveryFileLineSaysWhenOnTheWallAndTheGameClock) {
    struct StampCase {
        int64_t utcMillis;
        double gameSeconds;
        const char* stamp;
    };
    // The edges are the epoch, the last millisecond of a leap day in a century year, a century
    // turn, and one millisecond before the epoch. That last one needs rounding down: -1 is second
    // -1 plus 999 ms, where plain division would give second 0 and -1 ms.
    const StampCase cases[] = {
        {NOON_MILLIS, 12.345, "2027-01-03T12:00:00.123Z t=12.345"},
        {0, 0, "1970-01-01T00:00:00.000Z t=0.000"},
        {951'868'799'999, 3600.25, "2000-02-29T23:59:59.999Z t=3600.250"},
        {4'102'444'800'007, 0.25, "2100-01-01T00:00:00.007Z t=0.250"},
        {-1, 0, "1969-12-31T23:59:59.999Z t=0.000"},
    };
    for (const StampCase& c : cases) {
        EXPECT_EQ(logTimeStamp(c.utcMillis, c.gameSeconds), c.stamp);
    }

    const fs::path path = dir_ / "game.log";
    LogCapture capture;
    ASSERT_TRUE(openLogFile(path, 1000));
    setLogGameClock(12.345);
    logLine("setTimeCappingInter 35");
    // 123 ms plus 20500 ms gives the 20.623 seconds in the second line.
    setLogWallClock([] { return NOON_MILLIS + 20'500; });
    setLogGameClock(33.1);
    logWarning("abc App live after 20");
    closeLogFile();
    EXPECT_EQ(read(path),
              "2027-01-03T12:00:00.123Z t=12.345 setTimeCappingInter 35\n"
              "2027-01-03T12:00:20.623Z t=33.100 warning: abc App live after 20\n");
    // The captured warning lacks the "warning: " prefix as well as the stamp.
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{"setTimeCappingInter 35", "abc App live after 20"}))
        << "only the file's lines carry the times";
}

// A scene's step moves the log's game clock.
TEST_F(LogFileTest, TheGameClockIsTheSceneTime) {
    const fs::path path = dir_ / "game.log";
    Scene scene(SceneServices{});
    // The steps run before any file is open, so the game clock has to move without one: 3 times
    // 0.5 is the 1.500 expected.
    for (int i = 0; i < 3; ++i) scene.step(0.5f);
    ASSERT_TRUE(openLogFile(path, 1000));
    logLine("after three steps");
    closeLogFile();
    EXPECT_EQ(read(path), "2027-01-03T12:00:00.123Z t=1.500 after three steps\n");
}

// A run says things (a data folder it cannot lock) before it knows where its
// log goes; held, they open the file, within its limit like any line, with the
// times they were said at.
TEST_F(LogFileTest, LinesHeldBeforeTheFileOpensLeadIt) {
    logLine("said before anyone asked to hold it");
    holdLogLinesForFile();
    logLine("data: cannot lock game.lock; running without the one-game lock");
    logWarning("sdl: no PNG support");
    // The clock moves on before the file opens, yet the held lines are expected at noon: their
    // stamp is taken when they are logged, not when they are written.
    setLogWallClock([] { return NOON_MILLIS + 1000; });
    const fs::path path = dir_ / "game.log";
    ASSERT_TRUE(openLogFile(path, 1000));
    logLine("after");
    // This second open moves the first file to ".previous", where it can be compared as a finished
    // whole.
    ASSERT_TRUE(openLogFile(path, 1000));
    EXPECT_EQ(read(fs::path(path) += ".previous"),
              atNoon("data: cannot lock game.lock; running without the one-game lock") +
                  atNoon("warning: sdl: no PNG support") +
                  "2027-01-03T12:00:01.123Z t=0.000 after\n")
        << "held lines are written once, to the file opened next";

    closeLogFile();
    setLogWallClock([] { return NOON_MILLIS; });
    holdLogLinesForFile();
    logLine("0123456789abcdefghij");
    logLine("0123456789abcdefghij");
    // The limit is 84 bytes. The first held line takes 54, and the second would bring it to 108,
    // so the notice stands in its place.
    ASSERT_TRUE(openLogFile(path, 34 + 20 + 30));
    closeLogFile();
    EXPECT_EQ(read(path).rfind(atNoon("0123456789abcdefghij") + std::string(NOON) +
                                   "log: the file reached its limit",
                               0),
              0u)
        << read(path);
}

TEST_F(LogFileTest, AFolderThatCannotBeWrittenLeavesTheTerminalOnly) {
    LogCapture capture;
    holdLogLinesForFile();
    logLine("held for a file that never opens");
    // The parent folder does not exist, and opening the log does not create it.
    EXPECT_FALSE(openLogFile(dir_ / "missing" / "game.log", 1000));
    EXPECT_TRUE(capture.contains("log: cannot write"));
    logLine("still captured");
    EXPECT_TRUE(capture.contains("still captured"));
    const fs::path path = dir_ / "game.log";
    ASSERT_TRUE(openLogFile(path, 1000));
    closeLogFile();
    EXPECT_EQ(read(path), "") << "the failed open dropped what was held";
}

}  // namespace
}  // namespace tess
