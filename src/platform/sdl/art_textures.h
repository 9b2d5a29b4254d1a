// Textures of the code-drawn art, painted by the shared painter and uploaded
// the first time a name is drawn, kept while the scene asks for them. Names a
// screen will need can be painted ahead on a worker thread, so the frame that
// first shows them does not pay for painting them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <future>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "art/scene_painter.h"
#include "art/sprite_pixels.h"
#include "engine/scene.h"
#include "platform/sdl/sdl_handles.h"

namespace tess::sdl {

class ArtTextures {
  public:
    explicit ArtTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

    const art::Picture& get(std::string_view name);

    // Starts painting the names not kept yet, unless a batch is still being
    // painted. A name drawn before its batch is done waits for the batch.
    void prepare(const std::vector<std::string>& names);
    // Uploads a finished batch; returns at once while it is being painted.
    void collect();
    // Names that a draw had to paint itself: each one cost its frame the painting.
    int paintedWhileDrawing() const { return paintedWhileDrawing_; }
    // Releases the textures not drawn since the last call whose names are not
    // in `kept` (a closed screen's art); returns them, so that what was made
    // from them can go too.
    std::vector<SDL_Texture*> releaseUndrawn(const std::vector<std::string>& kept);

  private:
    struct Stored {
        TexturePtr texture;
        art::Picture view;
        uint64_t drawnInRound = 0;
    };
    struct Painted {
        std::string name;
        art::SpritePixels pixels;
    };
    Stored upload(const art::SpritePixels& art) const;
    void finishBatch();

    SDL_Renderer* renderer_;
    // Looked up by name for every picture of every frame drawn.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, Stored, NameHash, std::equal_to<>> textures_;
    std::future<std::vector<Painted>> batch_;
    std::set<std::string, std::less<>> inBatch_;
    int paintedWhileDrawing_ = 0;
    uint64_t round_ = 0;  // counts the calls of releaseUndrawn
};

// Every sprite name a drawable of the scene asks for, active or not: screens
// are built up front and shown by activating them.
std::vector<std::string> spriteNamesIn(const Scene& scene);

// Uploads straight-alpha RGBA bytes as a blended, linearly filtered texture.
TexturePtr uploadRgba(SDL_Renderer* renderer, const void* pixels, int width, int height);

}  // namespace tess::sdl
