/*
 * Fills one texture and a table of cell rectangles from the first source that works: the baked
 * file, the font, then the tokens. Both constructors meet in the one taking a future, which waits
 * for the pixels and uploads them on its own thread, so only file reading moves to a worker.
 */
#include "platform/sdl/emoji_atlas.h"

#include "engine/log.h"
#include "platform/sdl/animal_font_atlas.h"
#include "platform/sdl/art_textures.h"

namespace tess::sdl {
namespace {

BakedAtlas readBaked(const std::filesystem::path& file) {
    BakedAtlas read;
    read.atlas = art::readAnimalAtlas(file, read.error);
    if (read.atlas) read.error = "cannot upload " + file.string();  // said only if it fails
    return read;
}

// An empty path yields a future without state, whose valid() is false, so the constructor skips
// the baked step without a warning. Otherwise the file is read on the calling thread and the
// future is ready at once.
std::future<BakedAtlas> alreadyRead(const std::filesystem::path& file) {
    if (file.empty()) return {};
    std::promise<BakedAtlas> read;
    read.set_value(readBaked(file));
    return read.get_future();
}

}  // namespace

// The async policy forces a thread; a deferred one would put the reading off until get().
std::future<BakedAtlas> readBakedAtlasAhead(const std::filesystem::path& file) {
    return std::async(std::launch::async, readBaked, file);
}

EmojiAtlas::EmojiAtlas(SDL_Renderer* renderer, const std::filesystem::path& bakedFile,
                       const std::string& fontPath)
    : EmojiAtlas(renderer, alreadyRead(bakedFile), fontPath) {}

EmojiAtlas::EmojiAtlas(SDL_Renderer* renderer, std::future<BakedAtlas> baked,
                       const std::string& fontPath) {
    std::string error;
    if (baked.valid()) {
        // Taken, not shared: its pixels go once uploaded.
        const BakedAtlas read = baked.get();
        if (read.atlas && upload(renderer, *read.atlas)) {
            source_ = Source::Baked;
            return;
        }
        logWarning("emoji: " + read.error + ", rendering the animals from the emoji font");
    }
    if (const auto rendered = renderAnimalAtlas(fontPath, error)) {
        if (upload(renderer, *rendered)) {
            source_ = Source::Font;
            return;
        }
        error = "cannot upload the rendered animals";
    }
    logWarning("emoji: " + error + ", drawing animal tokens instead");
    upload(renderer, art::animalTokenAtlas());
    source_ = Source::Tokens;
}

const SDL_Rect& EmojiAtlas::cell(int poolIndex) const {
    const bool inRange = poolIndex >= 0 && poolIndex < static_cast<int>(cells_.size());
    return cells_[inRange ? static_cast<size_t>(poolIndex) : 0];
}

// The cells are replaced only once the new texture exists, so a failed step adds no rectangles
// before the next source is tried.
bool EmojiAtlas::upload(SDL_Renderer* renderer, const art::AnimalAtlas& atlas) {
    texture_ = uploadRgba(renderer, atlas.rgba.data(), atlas.width, atlas.height);
    if (!texture_) return false;
    cells_.clear();
    for (const art::PixelRect& cell : atlas.cells)
        cells_.push_back({cell.x, cell.y, cell.w, cell.h});
    return true;
}

}  // namespace tess::sdl
