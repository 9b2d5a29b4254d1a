#include "services/analytics_file_sink.h"

#include <gtest/gtest.h>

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
    void SetUp() override {
        path = std::filesystem::temp_directory_path() /
               ("tessaloo_events_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                ".jsonl");
        std::filesystem::remove(path);
    }
    void TearDown() override { std::filesystem::remove(path); }
    std::filesystem::path path;
};

TEST_F(FileAnalyticsSinkTest, AppendsOneJsonLinePerDeliveryAfterWhatTheFileHeld) {
    {
        std::ofstream earlier(path);
        earlier << "{\"event\":\"from_an_earlier_run\"}\n";
    }
    FileAnalyticsSink sink(path.string());
    ASSERT_TRUE(sink.isOpen());
    sink.deliverEvent("first_play_3", {}, {.firebase = true, .appMetrica = true});
    sink.deliverEvent("click_x2gold", {{"level", "4"}, {"from", "victory"}},
                      {.firebase = true, .appMetrica = false});
    sink.deliverUserProperty("user_music_enable", "0");

    EXPECT_EQ(readLines(path),
              (std::vector<std::string>{
                  "{\"event\":\"from_an_earlier_run\"}",
                  R"({"event":"first_play_3","params":{},"firebase":true,"appmetrica":true})",
                  R"({"event":"click_x2gold","params":{"level":"4","from":"victory"},)"
                  R"("firebase":true,"appmetrica":false})",
                  R"({"userProperty":"user_music_enable","value":"0"})"}));
}

TEST_F(FileAnalyticsSinkTest, TextThatIsNotUtf8IsWrittenReplacedRatherThanThrown) {
    FileAnalyticsSink sink(path.string());
    sink.deliverEvent("bad\xff", {}, {.firebase = true, .appMetrica = true});
    const std::vector<std::string> lines = readLines(path);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("bad\xEF\xBF\xBD"), std::string::npos);
}

TEST_F(FileAnalyticsSinkTest, AnUnopenableFileDropsEventsWithoutFailing) {
    FileAnalyticsSink sink((path / "no_such_dir" / "events.jsonl").string());
    EXPECT_FALSE(sink.isOpen());
    sink.deliverEvent("first_play_1", {}, {.firebase = true, .appMetrica = true});
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace tess
