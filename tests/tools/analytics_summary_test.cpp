// The analytics log summary: level counts, the funnel from level to level and
// events per day, over a log of several players, and the two commands of the
// command-line tool that read what the game leaves in its data folder.
#include "tools/analytics/analytics_summary.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/tool_run.h"

namespace tess {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// Checks the analytics summary both in-process, on logs built in memory, and through the real tool
// as a child process, judged by its stdout, exit code and stderr. Dated log lines start from a
// noon base time, so adding DAY moves an event to the next calendar date. The process tests share
// a fixture that owns a scratch folder: a test plants its files there, runs the tool, then reads
// the stderr file before another run replaces it.
constexpr int64_t DEC_24 = 1798113600;  // 2026-12-24 12:00 UTC
constexpr int64_t DAY = 86400;

// Returns one log record without its line break, which the caller adds. The name is pasted in
// unescaped, so it must hold no quote or backslash.
std::string eventLine(int64_t t, const std::string& name) {
    return R"({"t":)" + std::to_string(t) + R"(,"event":")" + name +
           R"(","params":{},"firebase":true,"appmetrica":true})";
}

AnalyticsSummary summarize(const std::string& text) {
    std::istringstream in(text);
    return summarizeAnalytics(in);
}

// Three players start level 1; two win it, one of them after a loss and a
// replay; two start level 2 and one wins; nobody reaches level 4 after 3.
TEST(AnalyticsSummary, CountsLevelsTheFunnelAndDays) {
    std::string log;
    for (const char* name : {"first_play_1", "first_fail_play_1", "re_play_1",
                             "first_complete_play_1", "first_play_2"}) {
        log += eventLine(DEC_24, name) + "\n";
    }
    for (const char* name : {"first_play_1", "first_complete_play_1", "first_play_2",
                             "first_complete_play_2", "first_play_3", "booster_swap"}) {
        log += eventLine(DEC_24 + DAY, name) + "\n";
    }
    log += eventLine(DEC_24 + 2 * DAY, "first_play_1") + "\n";
    // This property's time also falls on 24 December, yet that day stays at five events: user
    // properties have a count of their own.
    log += R"({"t":1798113601,"userProperty":"user_music_enable","value":"1"})"
           "\n";
    const AnalyticsSummary summary = summarize(log);

    EXPECT_EQ(summary.events, 12);
    EXPECT_EQ(summary.userProperties, 1);
    const LevelCounts& one = summary.levels.at(1);
    EXPECT_EQ(one.firstPlays, 3);
    EXPECT_EQ(one.replays, 1);
    EXPECT_EQ(one.completions, 2);
    EXPECT_EQ(one.fails, 1);
    EXPECT_EQ(summary.levels.at(2).completions, 1);
    // The fields are level, players, won and reachedNext. Level 1 has three first plays, two first
    // completions and two first plays of level 2, hence {1, 3, 2, 2}. Nothing follows level 3 in
    // the log, so its last field is 0.
    EXPECT_THAT(summary.funnel, ElementsAre(FunnelStep{1, 3, 2, 2}, FunnelStep{2, 2, 1, 1},
                                            FunnelStep{3, 1, 0, 0}));
    EXPECT_THAT(summary.eventsPerDay,
                ElementsAre(Pair("2026-12-24", 5), Pair("2026-12-25", 6), Pair("2026-12-26", 1)));
}

TEST(AnalyticsSummary, LinesItCannotReadAreCountedNotFatal) {
    const AnalyticsSummary summary = summarize(
        "not json\n"
        "\n"
        "[1,2]\n"
        R"({"event":7})"
        "\n"
        R"({"event":"first_play_x"})"
        "\n"  // no time, and no level number
        R"({"t":"soon","event":"re_play_-1"})"
        "\n"  // a time that is no time
        R"({"t":99999999999999,"event":"first_play_01"})"
        "\n" +
        eventLine(DEC_24, "first_play_4"));
    // Skipped are the text that is not JSON, the array and the event whose name is a number. The
    // blank line is neither skipped nor an event: 3 + 4 covers the other seven lines.
    EXPECT_EQ(summary.skippedLines, 3);
    EXPECT_EQ(summary.events, 4);
    // A missing or unusable time does not cost the event its place in the total: 3 undated and 1
    // dated make the 4 events.
    EXPECT_EQ(summary.undatedLines, 3);
    EXPECT_THAT(summary.eventsPerDay, ElementsAre(Pair("2026-12-24", 1)));
    // Leading zeros still name the level; a sign or a word does not.
    ASSERT_EQ(summary.levels.size(), 2u);
    EXPECT_EQ(summary.levels.at(1).firstPlays, 1);
    EXPECT_EQ(summary.levels.at(4).firstPlays, 1);
}

class ServiceCommands : public ::testing::Test {
  protected:
    ServiceCommands() : dir_(scratch_.path()) {}

    // The arguments pass through a shell, so callers put single quotes around paths. Every run
    // writes stderr to the same file, replacing the text of the run before.
    test::ToolRun run(const std::string& args) {
        return test::runTool(std::string(TESSALOO_CLI_PATH) + " " + args, dir_ / "stderr.txt");
    }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }

    // Must stay declared above dir_: members are initialised in declaration order, and dir_ takes
    // its path from here. The destructor removes the folder with its contents.
    test::TempDir scratch_{"tessaloo-cli-services"};
    std::filesystem::path dir_;
};

TEST_F(ServiceCommands, AnalyticsPrintsTheSummaryAsJson) {
    const std::string log = write("a.jsonl", eventLine(DEC_24, "first_play_2") + "\n" +
                                                 eventLine(DEC_24, "first_complete_play_2") + "\n");
    const test::ToolRun result = run("analytics '" + log + "'");
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out,
              R"({"events":2,"userProperties":0,"levels":{"2":{"firstPlays":1,"replays":0,)"
              R"("completions":1,"fails":0}},"funnel":[{"level":2,"players":1,"won":1,)"
              R"("reachedNext":0}],"eventsPerDay":{"2026-12-24":2},"undatedLines":0,)"
              R"("skippedLines":0})"
              "\n");
}

TEST_F(ServiceCommands, NotificationsPrintsThePendingScheduleOrNothing) {
    const std::string data = (dir_ / "data").string();
    std::filesystem::create_directories(data);
    // A data folder without a schedule file prints as an empty list.
    EXPECT_EQ(run("notifications '" + data + "'").out, "[]\n");
    const std::string schedule =
        R"([{"fireAt":1766599200,"title":"Tessaloo","text":"☕ Need a break?","data":"at x"}])";
    std::ofstream(dir_ / "data" / "notifications.json") << schedule;
    const test::ToolRun result = run("notifications '" + data + "'");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, schedule + "\n");
}

// The largest fireAt a file can hold is printed as written, not wrapped round.
TEST_F(ServiceCommands, NotificationsPrintsAFireTimeBeyondSignedRangeAsWritten) {
    std::filesystem::create_directories(dir_ / "data");
    const std::string schedule =
        R"([{"fireAt":18446744073709551615,"title":"Tessaloo","text":"t","data":"d"}])";
    // The number is 2^64 - 1; read into a signed 64-bit integer it would come out as -1.
    std::ofstream(dir_ / "data" / "notifications.json") << schedule;
    const test::ToolRun result = run("notifications '" + (dir_ / "data").string() + "'");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, schedule + "\n");
}

// What a hostile folder can hold under the names the tools read.
TEST_F(ServiceCommands, FilesThatAreNoPlainFileOrTooLargeAreRefused) {
    const std::filesystem::path data = dir_ / "hostile";
    std::filesystem::create_directories(data);
    const std::filesystem::path fifo = dir_ / "events.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::filesystem::path outside = dir_ / "outside.json";
    // The link's target holds a valid empty list, so the refusal has to come from the link and not
    // from the content behind it.
    std::ofstream(outside) << "[]";
    const auto schedule = data / "notifications.json";
    struct Case {
        std::function<void()> plant;
        std::string args;
        std::string reason;
    };
    // Opening a FIFO that has no writer blocks a plain reader, and /dev/zero never ends, so the
    // kind of file has to be checked before reading. The oversized schedule is 2^20 + 1 = 1048577
    // bytes.
    const Case cases[] = {
        {[] {}, "analytics '" + fifo.string() + "'", "is not a regular file"},
        {[] {}, "analytics /dev/zero", "is not a regular file"},
        {[&] { std::filesystem::create_symlink(outside, schedule); },
         "notifications '" + data.string() + "'", "is a symbolic link"},
        {[&] { ::mkfifo(schedule.c_str(), 0644); }, "notifications '" + data.string() + "'",
         "is not a regular file"},
        {[&] { std::ofstream(schedule) << std::string((1u << 20) + 1, ' '); },
         "notifications '" + data.string() + "'", "is larger than its limit"},
    };
    for (const Case& c : cases) {
        // Clears what the case before planted; removing a link leaves its target alone. Otherwise
        // the last case would open the FIFO for writing and wait for a reader that never comes.
        std::filesystem::remove(schedule);
        c.plant();
        const test::ToolRun result = run(c.args);
        EXPECT_EQ(result.exitCode, 2) << c.args;
        EXPECT_THAT(test::readText(dir_ / "stderr.txt"), HasSubstr(c.reason)) << c.args;
    }
}

TEST_F(ServiceCommands, BadInputExitsTwoWithAReason) {
    std::filesystem::create_directories(dir_ / "data");
    // This is well-formed JSON, so the refusal has to come from checking the fields, not from the
    // parser.
    std::ofstream(dir_ / "data" / "notifications.json") << R"([{"fireAt":"soon"}])";
    struct Case {
        std::string args;
        std::string reason;
    };
    for (const Case& c :
         {Case{"analytics '" + (dir_ / "missing.jsonl").string() + "'", "cannot read"},
          Case{"analytics '" + dir_.string() + "'", "cannot read"},
          Case{"notifications '" + (dir_ / "missing").string() + "'", "not a data folder"},
          Case{"notifications '" + (dir_ / "data").string() + "'", "bad notification schedule"}}) {
        const test::ToolRun result = run(c.args);
        EXPECT_EQ(result.exitCode, 2) << c.args;
        EXPECT_THAT(test::readText(dir_ / "stderr.txt"), HasSubstr(c.reason)) << c.args;
    }
}

}  // namespace
}  // namespace tess
