/*
 * Reads and writes the binary atlas of animal pictures, and builds the same structure from painted
 * tokens. Reading checks the header, the animal count, each cell and then the pixel length, and
 * stops at the first failure with a message and no atlas. Writer and reader must keep the same
 * field order, since the data carries no field names or offsets.
 */
#include "art/animal_atlas_file.h"

#include <string_view>

#include "art/animal_themes.h"
#include "art/animal_tokens.h"
#include "art/baked_file.h"

namespace tess::art {
namespace {

constexpr std::string_view MAGIC = "TSAA";
// Far above any atlas we bake; guards the allocation against a damaged file.
constexpr uint32_t MAX_SIDE = 8192;
constexpr uint32_t MAX_CELLS = 4096;

}  // namespace

std::optional<AnimalAtlas> readAnimalAtlas(const std::filesystem::path& file, std::string& error) {
    const auto read = readBakedFile(file, MAGIC, "an animal atlas", error);
    if (!read) return std::nullopt;
    const std::vector<uint8_t>& bytes = *read;
    // Starts just past the magic, at the width.
    BakedReader reader(bytes, MAGIC.size());
    uint32_t width = 0, height = 0, count = 0;
    if (!reader.u32(width) || !reader.u32(height) || !reader.u32(count) || width == 0 ||
        height == 0 || width > MAX_SIDE || height > MAX_SIDE || count == 0 || count > MAX_CELLS) {
        error = file.string() + ": bad atlas header";
        return std::nullopt;
    }
    // An atlas baked for another set of animals would show the wrong ones.
    if (count != animalPool().size()) {
        error = file.string() + " holds " + std::to_string(count) + " animals, not the game's " +
                std::to_string(animalPool().size());
        return std::nullopt;
    }
    AnimalAtlas atlas;
    atlas.width = static_cast<int>(width);
    atlas.height = static_cast<int>(height);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t x = 0, y = 0, w = 0, h = 0;
        // x and y are checked before the subtractions, which therefore cannot wrap below zero; a
        // test of x + w could wrap for huge values. In an atlas 100 wide, a cell at x = 90 may be
        // at most 10 wide.
        if (!reader.u32(x) || !reader.u32(y) || !reader.u32(w) || !reader.u32(h) || w == 0 ||
            h == 0 || x > width || y > height || w > width - x || h > height - y) {
            error = file.string() + ": cell " + std::to_string(i) + " is outside the atlas";
            return std::nullopt;
        }
        atlas.cells.push_back(
            {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)});
    }
    // Widened before multiplying. The side limit keeps this to 8192 × 8192 × 4 = 268,435,456 bytes
    // at most.
    const size_t pixelBytes = static_cast<size_t>(width) * height * 4;
    // An exact match is required, so both a cut-off file and one with extra bytes at the end are
    // refused.
    if (reader.left() != pixelBytes) {
        error = file.string() + ": holds " + std::to_string(reader.left()) + " pixel bytes, not " +
                std::to_string(pixelBytes);
        return std::nullopt;
    }
    atlas.rgba.assign(bytes.begin() + static_cast<std::ptrdiff_t>(reader.at()), bytes.end());
    return atlas;
}

// The atlas should hold width × height × 4 bytes of pixels and one cell per pool animal, since
// readAnimalAtlas refuses anything else.
bool writeAnimalAtlas(const std::filesystem::path& file, const AnimalAtlas& atlas) {
    std::vector<uint8_t> out(MAGIC.begin(), MAGIC.end());
    putU32(out, static_cast<uint32_t>(atlas.width));
    putU32(out, static_cast<uint32_t>(atlas.height));
    putU32(out, static_cast<uint32_t>(atlas.cells.size()));
    for (const PixelRect& cell : atlas.cells) {
        putU32(out, static_cast<uint32_t>(cell.x));
        putU32(out, static_cast<uint32_t>(cell.y));
        putU32(out, static_cast<uint32_t>(cell.w));
        putU32(out, static_cast<uint32_t>(cell.h));
    }
    out.insert(out.end(), atlas.rgba.begin(), atlas.rgba.end());
    return writeBakedFile(file, out);
}

AnimalAtlas animalTokenAtlas() {
    const AnimalSheet sheet = paintAnimalTokens();
    // The values follow the order in which AnimalAtlas declares its fields: pixels, width, height,
    // cells.
    return {sheet.pixels.rgba(), sheet.pixels.width(), sheet.pixels.height(), sheet.cells};
}

}  // namespace tess::art
