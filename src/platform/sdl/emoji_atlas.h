// The animal emoji as one atlas texture: the atlas baked at build time when it
// can be read (the same pixels the browser shows, without opening the font),
// else rendered from the colour emoji font, else each animal drawn as a token
// of its own colour and shape, so the board stays playable. Each step down
// is logged in one line.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "art/animal_atlas_file.h"
#include "platform/sdl/sdl_handles.h"

namespace tess::sdl {

// The baked atlas as read from its file, or why it could not be.
struct BakedAtlas {
    std::optional<art::AnimalAtlas> atlas;
    std::string error;
};

// Reads the baked atlas on a worker thread: megabytes of pixels whose reading
// need not hold up the start of SDL before the first frame.
std::future<BakedAtlas> readBakedAtlasAhead(const std::filesystem::path& file);

class EmojiAtlas {
  public:
    enum class Source { Baked, Font, Tokens };

    // An empty `bakedFile` goes straight to the font.
    EmojiAtlas(SDL_Renderer* renderer, const std::filesystem::path& bakedFile,
               const std::string& fontPath);
    // Waits for the atlas read ahead; none goes straight to the font.
    EmojiAtlas(SDL_Renderer* renderer, std::future<BakedAtlas> baked, const std::string& fontPath);

    SDL_Texture* texture() const { return texture_.get(); }
    // The atlas cell of a pool index; an index out of range gets cell 0.
    const SDL_Rect& cell(int poolIndex) const;
    Source source() const { return source_; }

  private:
    bool upload(SDL_Renderer* renderer, const art::AnimalAtlas& atlas);

    TexturePtr texture_;
    std::vector<SDL_Rect> cells_;
    Source source_ = Source::Tokens;
};

}  // namespace tess::sdl
