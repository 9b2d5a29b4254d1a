// Texts on the page: drawn from the glyphs baked at build time (so they look
// as on the desktop), uploaded once and kept while they are on screen.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "art/glyph_outlines.h"
#include "art/scene_painter.h"
#include "art/text_rasterizer.h"

namespace tess::web {

// A surface's text pictures by size, wrap width and content: each a Texture
// (with width and height) that the surface's upload makes from the rasterised
// pixels. A text not drawn for KEEP_FRAMES frames gives its texture back.
template <class Texture>
class TextPictures {
  public:
    static constexpr uint64_t KEEP_FRAMES = 120;

    // Without glyphs every text is left to the painter's placeholder bars.
    explicit TextPictures(std::optional<art::GlyphOutlines> glyphs) {
        if (glyphs) glyphs_.emplace(std::move(*glyphs));
    }

    template <class Upload>
    std::optional<art::Picture> picture(std::string_view text, int pixelSize, int wrapWidth,
                                        Upload upload) {
        if (!glyphs_) return std::nullopt;
        auto& entries = texts_[Key{pixelSize, wrapWidth}];
        auto it = entries.find(text);
        if (it == entries.end()) {
            Entry made;
            const art::TextPixels pixels = glyphs_->render(text, pixelSize, wrapWidth);
            if (pixels.width > 0) {
                made.texture = upload(pixels.rgba.data(), pixels.width, pixels.height);
            }
            it = entries.emplace(std::string(text), std::move(made)).first;
            // The picture points at the entry, which stays where it is while kept.
            Entry& entry = it->second;
            entry.picture.texture = entry.texture.width > 0 ? &entry.texture : nullptr;
            entry.picture.width = entry.texture.width;
            entry.picture.height = entry.texture.height;
        }
        it->second.lastUsed = frame_;
        return it->second.picture;
    }

    // Ends a frame; a texture not drawn for long goes to release().
    template <class Release>
    void endFrame(Release release) {
        ++frame_;
        for (auto& [key, entries] : texts_) {
            std::erase_if(entries, [&](auto& named) {
                if (frame_ - named.second.lastUsed <= KEEP_FRAMES) return false;
                release(named.second.texture);
                return true;
            });
        }
    }

    template <class Visit>
    void forEachTexture(Visit visit) {
        for (auto& [key, entries] : texts_) {
            for (auto& [text, entry] : entries) visit(entry.texture);
        }
    }

  private:
    struct Key {
        int pixelSize;
        int wrapWidth;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    struct Entry {
        Texture texture;
        art::Picture picture;
        uint64_t lastUsed = 0;
    };
    std::optional<art::TextRasterizer> glyphs_;
    std::map<Key, std::map<std::string, Entry, std::less<>>> texts_;
    uint64_t frame_ = 0;
};

}  // namespace tess::web
