/*
 * Checks the sink that writes analytics to a file as one JSON object per line. Deliveries go in
 * through the sink, stamped with the time of a manual clock, and the tests read the file back from
 * disk. The remaining tests cover bad input and bad files: text that is not UTF-8, a path that
 * cannot be opened and a device that refuses writes must not stop the caller.
 */
#include "services/analytics_file_sink.h"

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/log.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tess {
namespace {

std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class FileAnalyticsSinkTest : public ::testing::Test {
  protected:
    test::TempDir scratch_{"tessaloo-events"};
    // Nothing creates this file up front, so a test starts without it unless it writes one itself.
    std::filesystem::path path = scratch_.path() / "events.jsonl";
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(1766594400);
};

TEST_F(FileAnalyticsSinkTest, AppendsOneJsonLinePerDeliveryAfterWhatTheFileHeld) {
    {
        // The inner block closes this stream, so the earlier line is on disk before the sink opens
        // the file.
        std::ofstream earlier(path);
        earlier << "{\"event\":\"from_an_earlier_run\"}\n";
    }
    FileAnalyticsSink sink(path.string(), clock);
    ASSERT_TRUE(sink.isOpen());
    sink.deliverEvent("first_play_3", {}, {.firebase = true, .appMetrica = true});
    // Moves the stamp from 1766594400 to 1766684400, so the later lines show that the time is read
    // per delivery.
    clock->advance(90000);
    sink.deliverEvent("click_x2gold", {{"level", "4"}, {"from", "victory"}},
                      {.firebase = true, .appMetrica = false});
    sink.deliverUserProperty("user_music_enable", "0");

    // The sink is still open here, so a line has to reach the file during its delivery, not when
    // the sink is destroyed.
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
    // The byte 0xFF never occurs in valid UTF-8. The file must hold EF BF BD, the encoding of the
    // replacement character U+FFFD, in its place.
    sink.deliverEvent("bad\xff", {}, {.firebase = true, .appMetrica = true});
    const std::vector<std::string> lines = readLines(path);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("bad\xEF\xBF\xBD"), std::string::npos);
}

TEST_F(FileAnalyticsSinkTest, AnUnopenableFileDropsEventsWithoutFailing) {
    // The parent directory does not exist, and the sink is not expected to create it.
    FileAnalyticsSink sink((path / "no_such_dir" / "events.jsonl").string(), clock);
    EXPECT_FALSE(sink.isOpen());
    sink.deliverEvent("first_play_1", {}, {.firebase = true, .appMetrica = true});
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(FileAnalyticsSinkTest, AFullDiskIsReportedOnceAndPlayGoesOn) {
    // /dev/full is a Linux device that opens normally but fails writes as if the disk were full,
    // so the failure comes after isOpen() has returned true.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    LogCapture log;
    FileAnalyticsSink sink("/dev/full", clock);
    ASSERT_TRUE(sink.isOpen());
    for (int i = 0; i < 3; ++i) {
        sink.deliverEvent("first_play_1", {}, {.firebase = true, .appMetrica = true});
    }
    int reports = 0;
    for (const std::string& line : log.lines()) {
        if (line.find("analytics file cannot be written") != std::string::npos) ++reports;
    }
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace tess
