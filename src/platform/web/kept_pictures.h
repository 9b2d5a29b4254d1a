// What both page surfaces keep for their lifetime whatever their textures
// are: the game's art, painted on first use, and the cells of the animal atlas.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "art/animal_atlas_file.h"
#include "art/scene_painter.h"
#include "art/sprite_pixels.h"

namespace tess::web {

template <class Texture>
class SpriteTextures {
  public:
    // The sprite's picture; the first time, its pixels go to
    // upload(rgba, width, height), which returns the texture.
    template <class Upload>
    const art::Picture& find(std::string_view name, Upload upload) {
        auto it = sprites_.find(name);
        if (it == sprites_.end()) {
            const art::SpritePixels pixels = art::paintSprite(name);
            it = sprites_.emplace(std::string(name), Kept{}).first;
            it->second.texture = upload(pixels.rgba.data(), pixels.width, pixels.height);
            it->second.picture = {&it->second.texture, pixels.width,  pixels.height,
                                  pixels.pivot,        pixels.extent, pixels.opaque};
        }
        return it->second.picture;
    }

    template <class Visit>
    void forEach(Visit visit) {
        for (auto& [name, kept] : sprites_) visit(kept.texture);
    }

  private:
    struct Kept {
        Texture texture;
        art::Picture picture;
    };
    std::map<std::string, Kept, std::less<>> sprites_;
};

class AnimalCells {
  public:
    explicit AnimalCells(const art::AnimalAtlas& atlas) : cells_(atlas.cells) {
        if (cells_.empty()) cells_.push_back({0, 0, atlas.width, atlas.height});
    }

    // An index out of range gets cell 0.
    art::PixelRect at(int poolIndex) const {
        const bool inRange = poolIndex >= 0 && poolIndex < static_cast<int>(cells_.size());
        return cells_[inRange ? static_cast<size_t>(poolIndex) : 0];
    }

  private:
    std::vector<art::PixelRect> cells_;
};

}  // namespace tess::web
