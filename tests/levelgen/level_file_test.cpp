// Level files: whole records replace old ones in one step, and reading tells
// a missing file from a malformed one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"
#include "tools/levelgen/level_file.h"

namespace tess {
namespace {

// Drives writeLevelFile and readLevelFile on real files below a scratch folder and compares the
// bytes or the parsed record that come back. The fixture names a levels folder without creating
// it, so a test either leaves that to the writer or creates it first to plant an old level, a
// blocking folder or a blocking file. A write is judged by its ok flag and error text, a read by
// its status, error and record.
class LevelFileTest : public ::testing::Test {
  protected:
    LevelFileTest() : dir_(scratch_.path() / "levels") {}

    // Binary mode keeps line breaks as they are on disk, so the comparisons are on exact bytes. A
    // file that cannot be opened gives an empty string rather than a failure.
    static std::string textOf(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static BoardJson record(int32_t index) {
        BoardJson r;
        r.index = index;
        // One row of two cells with equal values: pieces must hold R x C = 2 entries, and the two
        // 4s pair up.
        r.R = 1;
        r.C = 2;
        r.pieces = {4, 4};
        r.duration = 30;
        return r;
    }

    // Must stay above dir_: members are initialised in declaration order, and dir_ is built from
    // scratch_.path().
    test::TempDir scratch_{"tessaloo-level-file"};
    std::filesystem::path dir_;
};

TEST_F(LevelFileTest, WritesTheRecordAndALineBreakIntoANewFolder) {
    const std::filesystem::path folder = dir_ / "a" / "LevelString";
    const LevelWrite written = writeLevelFile(folder, record(12));
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_EQ(written.path, folder / "Level_12.txt");
    EXPECT_EQ(textOf(written.path), record(12).toString() + "\n");
    // Only the level itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(LevelFileTest, ReplacesAnOldLevelWhole) {
    std::filesystem::create_directories(dir_);
    // 5000 bytes are far more than the new record needs, so a write over the start of the old file
    // without cutting it would leave x's behind and break the equality. The unnamed stream closes
    // at the end of the statement, so the text is on disk before the write.
    std::ofstream(dir_ / "Level_3.txt") << std::string(5000, 'x');
    ASSERT_TRUE(writeLevelFile(dir_, record(3)).ok);
    EXPECT_EQ(textOf(dir_ / "Level_3.txt"), record(3).toString() + "\n");
}

TEST_F(LevelFileTest, AFailedWriteLeavesTheOldLevelUntouched) {
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "Level_3.txt") << "old level";
    // The temporary file cannot be created where a folder of its name stands.
    std::filesystem::create_directories(dir_ / "Level_3.txt.tmp");
    const LevelWrite written = writeLevelFile(dir_, record(3));
    EXPECT_FALSE(written.ok);
    EXPECT_NE(written.error.find("Level_3.txt.tmp"), std::string::npos) << written.error;
    EXPECT_EQ(textOf(dir_ / "Level_3.txt"), "old level");
}

TEST_F(LevelFileTest, AFolderThatCannotBeMadeIsReported) {
    std::filesystem::create_directories(dir_);
    // A plain file used as a parent: no folder can be made below it, whatever rights the test runs
    // with.
    std::ofstream(dir_ / "file") << "x";
    const LevelWrite written = writeLevelFile(dir_ / "file" / "LevelString", record(1));
    EXPECT_FALSE(written.ok);
    EXPECT_NE(written.error.find("cannot create folder"), std::string::npos) << written.error;
}

TEST_F(LevelFileTest, ReadTellsMissingFromMalformed) {
    std::filesystem::create_directories(dir_);
    EXPECT_EQ(readLevelFile(dir_ / "Level_9.txt").status, LevelRead::Status::Missing);
    // This is valid JSON, but R x C = 2 and pieces has one entry, so the length rule fails and the
    // error has to name the field.
    std::ofstream(dir_ / "Level_9.txt") << R"({"R":1,"C":2,"pieces":[1]})";
    const LevelRead malformed = readLevelFile(dir_ / "Level_9.txt");
    EXPECT_EQ(malformed.status, LevelRead::Status::Malformed);
    EXPECT_NE(malformed.error.find("pieces"), std::string::npos) << malformed.error;
    // The malformed file is still in place here, so this also shows that a write does not depend
    // on the old content being readable.
    ASSERT_TRUE(writeLevelFile(dir_, record(9)).ok);
    const LevelRead good = readLevelFile(dir_ / "Level_9.txt");
    ASSERT_EQ(good.status, LevelRead::Status::Ok);
    EXPECT_EQ(*good.record, record(9));
}

}  // namespace
}  // namespace tess
