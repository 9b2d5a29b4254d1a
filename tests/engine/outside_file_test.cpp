// Reading files the game did not write and writing files of the data folder:
// what a hostile folder can plant (links, FIFOs, devices, folders, huge files)
// is refused in one step, never waited on, and nothing outside changes.
#include "engine/outside_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace tess {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Reads through a plain stream that follows links, apart from the code under test. A file that
// cannot be opened gives an empty string.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class OutsideFileTest : public ::testing::Test {
  protected:
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned.
    fs::path write(const std::string& name, const std::string& text) {
        const fs::path file = dir / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // A plain open of a FIFO with nobody at the other end waits, so code that fails to refuse one
    // would hang the test rather than fail an expectation.
    fs::path fifo(const std::string& name) {
        const fs::path file = dir / name;
        EXPECT_EQ(::mkfifo(file.c_str(), 0644), 0);
        return file;
    }
    // The target need not exist, which is how the dangling links are made.
    fs::path link(const std::string& name, const fs::path& target) {
        const fs::path file = dir / name;
        fs::create_symlink(target, file);
        return file;
    }

    test::TempDir scratch_{"tessaloo-outside"};
    // Initialized from scratch_, so it must stay declared after it.
    fs::path dir = scratch_.path();
};

TEST_F(OutsideFileTest, ReadsARegularFileUpToItsLimitAndRefusesEverythingElse) {
    const fs::path text = write("level.txt", "0123456789");
    struct Case {
        fs::path file;
        FileLinks links;
        const char* reason;  // none: read whole
    };
    // All rows are read with a limit of 10 bytes: the 10 characters of level.txt just fit, while
    // the 11 of big.txt are refused outright rather than cut.
    const Case cases[] = {
        {text, FileLinks::Refuse, nullptr},
        {write("empty.txt", ""), FileLinks::Refuse, nullptr},
        {link("link.txt", text), FileLinks::Follow, nullptr},
        {link("refused.txt", text), FileLinks::Refuse, "is a symbolic link"},
        {write("big.txt", "0123456789A"), FileLinks::Follow,
         "is larger than its limit of 10 bytes"},
        {fifo("fifo.txt"), FileLinks::Follow, "is not a regular file"},
        {"/dev/zero", FileLinks::Follow, "is not a regular file"},
        {link("zero.txt", "/dev/zero"), FileLinks::Follow, "is not a regular file"},
        {dir, FileLinks::Follow, "is not a regular file"},
        {dir / "missing.txt", FileLinks::Follow, "No such file"},
    };
    for (const Case& c : cases) {
        const FileText read = readOutsideFile(c.file, 10, c.links);
        if (!c.reason) {
            ASSERT_TRUE(read.text) << c.file << ": " << read.error;
            EXPECT_EQ(*read.text, contentOf(c.file)) << c.file;
        } else {
            EXPECT_FALSE(read.text) << c.file;
            EXPECT_THAT(read.error, HasSubstr(c.reason)) << c.file;
        }
    }
    // The flag tells an absent file from a refused one: big.txt fails to read as well, but is not
    // missing.
    EXPECT_TRUE(readOutsideFile(dir / "missing.txt", 10).missing);
    EXPECT_FALSE(readOutsideFile(dir / "big.txt", 10).missing);
}

// A file whose size says nothing (the kernel's own files) is still cut at the limit.
TEST_F(OutsideFileTest, AFileLongerThanItsSizeSaysIsStillBounded) {
    if (!fs::exists("/proc/self/status")) GTEST_SKIP() << "no /proc here";
    // The file claims a size of 0, so a check of the size alone would let it through. The 16-byte
    // limit has to be applied to the bytes actually read.
    ASSERT_EQ(fs::file_size("/proc/self/status"), 0u);
    EXPECT_FALSE(readOutsideFile("/proc/self/status", 16).text);
    const FileText whole = readOutsideFile("/proc/self/status", 1u << 20);
    ASSERT_TRUE(whole.text) << whole.error;
    EXPECT_THAT(*whole.text, HasSubstr("Name:"));
}

TEST_F(OutsideFileTest, AWriterNeverGoesThroughALinkFifoOrDevice) {
    const fs::path outside = write("outside.txt", "kept");
    const fs::path dangling = dir / "nowhere.txt";
    for (const DataFileWriter::Mode mode :
         {DataFileWriter::Mode::Append, DataFileWriter::Mode::Replace}) {
        // The planted entries are made again for each mode under the same names, which is why each
        // is removed at the end of the loop body. Removing a link leaves its target alone.
        for (const fs::path& planted : {link("to-outside", outside), link("dangling", dangling),
                                        link("to-null", "/dev/null"), fifo("fifo")}) {
            DataFileWriter out(planted, mode);
            EXPECT_FALSE(out.isOpen()) << planted;
            EXPECT_FALSE(out.write("overwritten")) << planted;
            EXPECT_FALSE(out.error().empty()) << planted;
            fs::remove(planted);
        }
    }
    EXPECT_EQ(contentOf(outside), "kept");
    // Opening for writing through the dangling link would have created this file.
    EXPECT_FALSE(fs::exists(dangling));

    DataFileWriter log(dir / "game.log", DataFileWriter::Mode::Append);
    EXPECT_TRUE(log.write("one\n"));
    // The first writer is still open here, and both are open when the file is read back. So each
    // write must go to the end of the file and reach it without waiting for a close.
    DataFileWriter again(dir / "game.log", DataFileWriter::Mode::Append);
    EXPECT_TRUE(again.write("two\n"));
    EXPECT_EQ(contentOf(dir / "game.log"), "one\ntwo\n");
}

TEST_F(OutsideFileTest, AReplacedFileIsMadeBesideItAndAPlantedScratchLinkIsDropped) {
    const fs::path outside = write("outside.txt", "kept");
    const fs::path file = write("schedule.json", "old");
    // The replacement is written under the file's name plus ".tmp" first. A link planted at that
    // name would lead the new text into outside.txt if it were followed.
    link("schedule.json.tmp", outside);
    EXPECT_EQ(replaceDataFile(file, "new"), "");
    EXPECT_EQ(contentOf(file), "new");
    EXPECT_EQ(contentOf(outside), "kept");
    // The status of the link itself is asked for, since a plain exists would follow a leftover
    // link to its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "schedule.json.tmp")));

    // The file itself a link: the link is replaced, its target is not written.
    const fs::path linked = link("linked.json", outside);
    EXPECT_EQ(replaceDataFile(linked, "new"), "");
    EXPECT_FALSE(fs::is_symlink(linked));
    EXPECT_EQ(contentOf(outside), "kept");

    // The error names the scratch file, because making that is the step that fails when the folder
    // is missing.
    EXPECT_THAT(replaceDataFile(dir / "missing" / "x.json", "new"), HasSubstr("x.json.tmp"));
}

TEST_F(OutsideFileTest, ADataFolderThatCannotHoldThePlayersFilesIsNamed) {
    const fs::path folder = dir / "data";
    fs::create_directory(folder);
    struct Case {
        fs::path place;
        const char* problem;  // none: fit for the player's files
    };
    // The row "link-slash" is there because a trailing slash makes the system look through the
    // link at the folder behind it, which would hide the link from the check. A folder that does
    // not exist yet is fit, and is made along with its parents.
    const Case cases[] = {
        {folder, nullptr},
        {fs::path(folder.string() + "/"), nullptr},
        {dir / "new" / "deeper", nullptr},
        {link("link", folder), "is a symbolic link"},
        {fs::path(link("link-slash", folder).string() + "/"), "is a symbolic link"},
        {link("dangling", dir / "nowhere"), "is a symbolic link"},
        {write("file", "not a folder"), "is not a folder"},
        {dir / "file" / "below", "cannot be made"},
    };
    for (const Case& c : cases) {
        const std::string problem = dataFolderProblem(c.place);
        if (!c.problem) {
            EXPECT_EQ(problem, "") << c.place;
            EXPECT_TRUE(fs::is_directory(c.place)) << c.place;
        } else {
            EXPECT_THAT(problem, HasSubstr(c.problem)) << c.place;
        }
    }
    // Refusing the dangling link must not have created the folder it points to.
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

}  // namespace
}  // namespace tess
