/*
 * Checks the log file's life: opening, size limit, the kept previous run, and lines held until a
 * file is open. The log calls take no handle, so they share one state across the process and the
 * order of calls matters. Tests close or reopen the log before reading a file back, and the
 * fixture closes it so that one test's file does not stay open into the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
  protected:
    // The process id keeps test programs running at the same time out of each other's folder;
    // anything left under the same id is cleared first.
    LogFileTest()
        : dir_(fs::temp_directory_path() / ("tessaloo-log-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~LogFileTest() override {
        closeLogFile();
        fs::remove_all(dir_);
    }
    // A file that cannot be opened reads as an empty string, just like an empty one.
    static std::string read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir_;
};

TEST_F(LogFileTest, KeepsThePreviousRunAndStopsAtItsLimit) {
    const fs::path path = dir_ / "game.log";
    ASSERT_TRUE(openLogFile(path, 1000));
    logLine("first run");
    logWarning("font missing");
    ASSERT_TRUE(openLogFile(path, 40));
    // The copy is needed because += changes the path in place; it adds no separator, giving
    // game.log.previous.
    EXPECT_EQ(read(fs::path(path) += ".previous"), "first run\nwarning: font missing\n");
    logLine("0123456789");        // 11 bytes
    logLine("0123456789abcdef");  // 28 in all
    // 28 + 17 = 45, so the whole line is left out and the notice takes its place.
    logLine("0123456789abcdef");  // would pass 40: the file ends here
    logLine("beyond the limit");
    closeLogFile();
    const std::string text = read(path);
    EXPECT_EQ(text.rfind("0123456789\n0123456789abcdef\nlog: the file reached its limit of 40 "
                         "bytes",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.find("beyond the limit"), std::string::npos) << text;
}

// A run says things (a data folder it cannot lock) before it knows where its
// log goes; held, they open the file, within its limit like any line.
TEST_F(LogFileTest, LinesHeldBeforeTheFileOpensLeadIt) {
    // Comes before the hold, so it must be missing from the file compared below.
    logLine("said before anyone asked to hold it");
    holdLogLinesForFile();
    logLine("data: cannot lock game.lock; running without the one-game lock");
    logWarning("sdl: no PNG support");
    const fs::path path = dir_ / "game.log";
    ASSERT_TRUE(openLogFile(path, 1000));
    logLine("after");
    ASSERT_TRUE(openLogFile(path, 1000));
    EXPECT_EQ(read(fs::path(path) += ".previous"),
              "data: cannot lock game.lock; running without the one-game lock\n"
              "warning: sdl: no PNG support\nafter\n")
        << "held lines are written once, to the file opened next";

    closeLogFile();
    holdLogLinesForFile();
    logLine("0123456789abcdefghij");
    logLine("0123456789abcdefghij");
    // Each held line takes 21 bytes: the first fits in 30, the second would make 42.
    ASSERT_TRUE(openLogFile(path, 30));
    closeLogFile();
    EXPECT_EQ(read(path).rfind("0123456789abcdefghij\nlog: the file reached its limit", 0), 0u)
        << read(path);
}

TEST_F(LogFileTest, AFolderThatCannotBeWrittenLeavesTheTerminalOnly) {
    LogCapture capture;
    holdLogLinesForFile();
    logLine("held for a file that never opens");
    // The folder "missing" is not there and openLogFile does not make it, so the open fails.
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
