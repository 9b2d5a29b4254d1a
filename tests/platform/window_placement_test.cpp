// The window's size and mode kept between launches, and what a damaged or
// planted file in the data folder gets: the default window, said in the log.
#include "platform/sdl/window_placement_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/log.h"
#include "support/temp_dir.h"

namespace tess::sdl {
namespace {

namespace fs = std::filesystem;

// Members are initialised in the order they are declared, so scratch_ must stay above file_, whose
// path is built from it.
class WindowPlacementFile : public ::testing::Test {
  protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test reads it.
    void write(const std::string& text) const { std::ofstream(file_, std::ios::binary) << text; }

    test::TempDir scratch_{"tessaloo-window"};
    fs::path file_ = scratch_.path() / WINDOW_PLACEMENT_FILE;
};

TEST_F(WindowPlacementFile, WhatIsWrittenIsReadBackAndNoFileIsNoPlacement) {
    LogCapture log;
    // A missing file is the normal first launch, so unlike a damaged one it must leave the log
    // empty.
    EXPECT_EQ(readWindowPlacement(file_), std::nullopt);
    EXPECT_TRUE(log.lines().empty());
    for (const WindowPlacement placement :
         {WindowPlacement{405, 720, false}, WindowPlacement{1080, 1920, true}}) {
        ASSERT_TRUE(writeWindowPlacement(file_, placement));
        EXPECT_EQ(readWindowPlacement(file_), placement);
    }
    EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
}

// The name becomes the test's suffix, so it must be unique and free of spaces and punctuation.
struct DamagedCase {
    const char* name;
    std::string text;
};

class DamagedPlacement : public WindowPlacementFile,
                         public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedPlacement, OpensTheDefaultWindowAndSaysWhy) {
    write(GetParam().text);
    LogCapture log;
    EXPECT_EQ(readWindowPlacement(file_), std::nullopt);
    EXPECT_TRUE(log.contains("opening at the default size")) << GetParam().text;
}

// HugeSide is beyond a signed 32-bit integer, whose maximum is 2,147,483,647. TooLarge puts 1 MiB
// of spaces before an object that is valid in itself, so only its size can be the reason to refuse
// it.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPlacement,
    ::testing::Values(
        DamagedCase{"NotJson", "405x720"}, DamagedCase{"CutShort", R"({"width":405,"height":)"},
        DamagedCase{"NoMode", R"({"width":405,"height":720})"},
        DamagedCase{"WidthAsText", R"({"width":"405","height":720,"fullscreen":false})"},
        DamagedCase{"NegativeSide", R"({"width":-405,"height":720,"fullscreen":false})"},
        DamagedCase{"HugeSide", R"({"width":4000000000,"height":720,"fullscreen":false})"},
        DamagedCase{"Fractional", R"({"width":405.5,"height":720,"fullscreen":false})"},
        DamagedCase{"TooLarge", std::string(1 << 20, ' ') +
                                    R"({"width":405,"height":720,"fullscreen":false})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The link's target holds a valid placement, so following the link would return 405 by 720 instead
// of nothing.
TEST_F(WindowPlacementFile, ALinkOrAFolderInItsPlaceIsNotFollowed) {
    const fs::path elsewhere = scratch_.path() / "elsewhere.json";
    std::ofstream(elsewhere) << R"({"width":405,"height":720,"fullscreen":false})";
    fs::create_symlink(elsewhere, file_);
    LogCapture log;
    EXPECT_EQ(readWindowPlacement(file_), std::nullopt);
    EXPECT_TRUE(log.contains("is not a regular file"));

    // This removes the link and not its target, freeing the name for the folder. A folder there
    // must defeat writing as well as reading.
    fs::remove(file_);
    fs::create_directory(file_);
    EXPECT_EQ(readWindowPlacement(file_), std::nullopt);
    EXPECT_FALSE(writeWindowPlacement(file_, {405, 720, false}));
    EXPECT_TRUE(log.contains("cannot keep the window's placement"));
}

}  // namespace
}  // namespace tess::sdl
