/*
 * Writes the animal atlas to a temporary file and checks that it reads back unchanged, then
 * damages copies of it byte by byte to pin the reader's refusals. The fixture owns a directory
 * that lives for one test, and its helpers load and replace the raw file. The refusal test needs a
 * good file first, because its cases edit those bytes at fixed header offsets.
 */
#include "art/animal_atlas_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "art/animal_themes.h"

namespace tess::art {
namespace {

namespace fs = std::filesystem;

class AnimalAtlasFile : public ::testing::Test {
  protected:
    AnimalAtlasFile() {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir_ = fs::temp_directory_path() / ("tess-atlas-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    ~AnimalAtlasFile() override { fs::remove_all(dir_); }

    fs::path file() const { return dir_ / "animals.atlas"; }
    std::vector<uint8_t> bytes() const {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Replaces the whole file; old bytes left behind would hide the cases that cut it short. The
    // stream closes on return, so the data is on file before the reader opens it.
    void overwrite(const std::vector<uint8_t>& data) const {
        std::ofstream out(file(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
    }

    fs::path dir_;
};

// Stores the value lowest byte first, as the file does: 0xfffffff0 becomes f0 ff ff ff. The caller
// must make sure that four bytes exist from the given position.
void putU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST_F(AnimalAtlasFile, ReadsBackWhatWasWritten) {
    const AnimalAtlas written = animalTokenAtlas();
    ASSERT_TRUE(writeAnimalAtlas(file(), written));
    std::string error;
    const auto read = readAnimalAtlas(file(), error);
    // The checks below dereference the result, so a failed read has to stop the test here.
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, written.width);
    EXPECT_EQ(read->height, written.height);
    EXPECT_EQ(read->rgba, written.rgba);
    ASSERT_EQ(read->cells.size(), animalPool().size());
    for (size_t i = 0; i < read->cells.size(); ++i) {
        EXPECT_EQ(read->cells[i].x, written.cells[i].x) << i;
        EXPECT_EQ(read->cells[i].y, written.cells[i].y) << i;
        EXPECT_EQ(read->cells[i].w, written.cells[i].w) << i;
        EXPECT_EQ(read->cells[i].h, written.cells[i].h) << i;
    }
}

// Header: magic, width at 4, height at 8, count at 12; cells from 16.
TEST_F(AnimalAtlasFile, RefusesDamagedOrForeignFilesWithTheirReason) {
    ASSERT_TRUE(writeAnimalAtlas(file(), animalTokenAtlas()));
    const std::vector<uint8_t> good = bytes();
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* reason;
    };
    // Each reason is a part of the message, so the cases also pin which check catches the damage.
    // A height of 2^30 times four bytes a pixel is 2^32, which wraps to 0 in 32 bits. The cell
    // value 0xfffffff0 plus 16 wraps to 0 as well, so a plain 32-bit sum would miss it.
    const std::vector<Case> cases = {
        {"empty", [](auto& b) { b.clear(); }, "not an animal atlas"},
        {"another format", [](auto& b) { b[0] = 'P'; }, "not an animal atlas"},
        {"header cut short", [](auto& b) { b.resize(10); }, "bad atlas header"},
        {"zero width", [](auto& b) { putU32(b, 4, 0); }, "bad atlas header"},
        {"absurd height", [](auto& b) { putU32(b, 8, 1u << 30); }, "bad atlas header"},
        {"an animal short",
         [](auto& b) { putU32(b, 12, static_cast<uint32_t>(animalPool().size() - 1)); },
         "animals, not the game's"},
        {"cell past the edge", [](auto& b) { putU32(b, 16, 0xfffffff0u); }, "outside the atlas"},
        {"pixels cut short", [](auto& b) { b.resize(b.size() - 1); }, "pixel bytes"},
        {"bytes after the pixels", [](auto& b) { b.push_back(0); }, "pixel bytes"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one damage from masking the next.
        std::vector<uint8_t> damaged = good;
        c.damage(damaged);
        overwrite(damaged);
        std::string error;
        EXPECT_FALSE(readAnimalAtlas(file(), error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // The message must also name the file, not just the reason.
        EXPECT_NE(error.find(file().string()), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(readAnimalAtlas(dir_ / "missing.atlas", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
}  // namespace tess::art
