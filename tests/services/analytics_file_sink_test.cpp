/*
 * Checks the sink that appends analytics events and user properties to a file, one JSON object per
 * line, stamped with the injected clock. The tests read the file while the sink is still alive, so
 * each delivery must have reached it by the time the call returns. The rest covers text that is
 * not UTF-8, paths that cannot or must not be opened, and writes that fail: the sink drops what it
 * cannot write and the caller goes on.
 */
#include "services/analytics_file_sink.h"

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/log.h"
#include "state/prefs_test_support.h"
#include "support/temp_dir.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tess {
namespace {

// A missing file gives an empty list. Line ends are stripped, and a last line without one still
// counts.
std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class FileAnalyticsSinkTest : public ::testing::Test {
  protected:
    // Declared before path, which is built from it. Each test has its own fixture and so its own
    // directory.
    test::TempDir scratch_{"tessaloo-events"};
    std::filesystem::path path = scratch_.path() / "events.jsonl";
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(1766594400);
};

TEST_F(FileAnalyticsSinkTest, AppendsOneJsonLinePerDeliveryAfterWhatTheFileHeld) {
    {
        // The inner scope closes this stream, so its line is in the file before the sink opens it.
        std::ofstream earlier(path);
        earlier << "{\"event\":\"from_an_earlier_run\"}\n";
    }
    FileAnalyticsSink sink(path.string(), clock);
    ASSERT_TRUE(sink.isOpen());
    sink.deliverEvent("first_play_3", {}, {.firebase = true, .appMetrica = true});
    // 1766594400 + 90000 = 1766684400, the time expected on the two later lines: each is stamped
    // when delivered, not when the sink was opened.
    clock->advance(90000);
    sink.deliverEvent("click_x2gold", {{"level", "4"}, {"from", "victory"}},
                      {.firebase = true, .appMetrica = false});
    sink.deliverUserProperty("user_music_enable", "0");

    // Compared as raw text, so key order counts as well. Empty parameters are written as {}, and a
    // user property carries no route flags.
    EXPECT_EQ(readLines(path),
              (std::vector<std::string>{
                  "{\"event\":\"from_an_earlier_run\"}",
                  R"({"t":1766594400,"event":"first_play_3","params":{},"firebase":true,)"
                  R"("appmetrica":true})",
                  R"({"t":1766684400,"event":"click_x2gold","params":{"level":"4",)"
                  R"("from":"victory"},"firebase":true,"appmetrica":false})",
                  R"({"t":1766684400,"userProperty":"user_music_enable","value":"0"})"}));
}

TEST_F(FileAnalyticsSinkTest, TextThatIsNotUtf8IsWrittenReplacedRatherThanThrown) {
    FileAnalyticsSink sink(path.string(), clock);
    // The byte 0xFF occurs in no valid UTF-8 text. It must come out as U+FFFD, the bytes EF BF BD,
    // with the rest of the name kept.
    sink.deliverEvent("bad\xff", {}, {.firebase = true, .appMetrica = true});
    const std::vector<std::string> lines = readLines(path);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("bad\xEF\xBF\xBD"), std::string::npos);
}

TEST_F(FileAnalyticsSinkTest, AnUnopenableFileDropsEventsWithoutFailing) {
    // The parent folder does not exist and the sink must not create it, which the last check
    // confirms.
    FileAnalyticsSink sink((path / "no_such_dir" / "events.jsonl").string(), clock);
    EXPECT_FALSE(sink.isOpen());
    sink.deliverEvent("first_play_1", {}, {.firebase = true, .appMetrica = true});
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A file size limit of zero fails every write that grows a file, as a full disk does.
TEST_F(FileAnalyticsSinkTest, AFullDiskIsReportedOnceAndPlayGoesOn) {
    // The size limit and the ignored signal hold for a whole process, so they are set in a child
    // and leave the other tests alone.
    test::ChildProcess child([&](test::ChildProcess& self) {
        LogCapture log;
        // Opened before the limit drops, so the failures come from the writes and not from the
        // opening. Without ignoring SIGXFSZ, the first such write would end the child.
        FileAnalyticsSink sink(path.string(), clock);
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit full{};
        ::getrlimit(RLIMIT_FSIZE, &full);
        // Only the soft limit is lowered; the hard one keeps the value just read.
        full.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &full);
        // Three failing deliveries, so a report for each would show as 3 instead of 1.
        for (int i = 0; i < 3; ++i) {
            sink.deliverEvent("first_play_1", {}, {.firebase = true, .appMetrica = true});
        }
        int reports = 0;
        for (const std::string& line : log.lines()) {
            if (line.find("analytics file cannot be written") != std::string::npos) ++reports;
        }
        // The child passes its findings on as text and the parent does the checking. The sink is
        // expected to stay open after failed writes.
        self.tell(std::string(sink.isOpen() ? "open" : "closed") + ", reports " +
                  std::to_string(reports));
    });
    EXPECT_EQ(child.nextLine(), "open, reports 1");
    EXPECT_EQ(child.exitCode(), 0);
}

// What is planted under the file's name in the data folder is never written
// through: the file outside stays as it was, a dangling link makes no file,
// and a device or a FIFO is refused without waiting.
TEST_F(FileAnalyticsSinkTest, APlantedLinkDeviceOrFifoIsRefusedAndNothingOutsideChanges) {
    const std::filesystem::path outside = scratch_.path() / "outside.txt";
    const std::filesystem::path dangling = scratch_.path() / "nowhere.txt";
    const std::filesystem::path fifo = scratch_.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::ofstream(outside) << "kept\n";
    for (const std::filesystem::path& target :
         {outside, dangling, fifo, std::filesystem::path("/dev/null")}) {
        // Removes the link itself, not what it points to. In the first round there is nothing to
        // remove, which is no error.
        std::filesystem::remove(path);
        if (target == fifo) {
            // The FIFO takes the file's place itself instead of through a link. An ordinary open
            // for writing would wait here for a reader and hang the test.
            std::filesystem::rename(fifo, path);
        } else {
            std::filesystem::create_symlink(target, path);
        }
        LogCapture log;
        FileAnalyticsSink sink(path.string(), clock);
        EXPECT_FALSE(sink.isOpen()) << target;
        sink.deliverEvent("first_play_1", {}, {.firebase = true, .appMetrica = true});
        // One line for opening and delivery together: the refusal is logged, the dropped event is
        // not.
        EXPECT_EQ(log.lines().size(), 1u) << target << testing::PrintToString(log.lines());
        if (target == fifo) std::filesystem::rename(path, fifo);
    }
    EXPECT_EQ(readLines(outside), std::vector<std::string>{"kept"});
    // Opening through the dangling link with creation allowed would have made this file.
    EXPECT_FALSE(std::filesystem::exists(dangling));
}

}  // namespace
}  // namespace tess
