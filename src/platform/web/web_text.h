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

// Entries by size, wrap width and content. A text not drawn for KEEP_FRAMES
// frames gives its entry back.
template <class Entry>
class TextCache {
  public:
    static constexpr uint64_t KEEP_FRAMES = 120;

    // The text's entry, made by make() the first time it is asked for.
    template <class Make>
    Entry& find(std::string_view text, int pixelSize, int wrapWidth, Make make) {
        auto& entries = texts_[Key{pixelSize, wrapWidth}];
        auto it = entries.find(text);
        if (it == entries.end()) it = entries.emplace(std::string(text), Kept{make(), 0}).first;
        it->second.lastUsed = frame_;
        return it->second.entry;
    }

    // Ends a frame; what was not drawn for long goes to release().
    template <class Release>
    void endFrame(Release release) {
        ++frame_;
        for (auto& [key, entries] : texts_) {
            std::erase_if(entries, [&](auto& named) {
                if (frame_ - named.second.lastUsed <= KEEP_FRAMES) return false;
                release(named.second.entry);
                return true;
            });
        }
    }

    template <class Visit>
    void forEach(Visit visit) {
        for (auto& [key, entries] : texts_) {
            for (auto& [text, kept] : entries) visit(kept.entry);
        }
    }

  private:
    struct Key {
        int pixelSize;
        int wrapWidth;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    struct Kept {
        Entry entry;
        uint64_t lastUsed;
    };
    std::map<Key, std::map<std::string, Kept, std::less<>>> texts_;
    uint64_t frame_ = 0;
};

// A surface's text pictures: each a Texture (with width and height) that the
// surface's upload makes from the rasterised pixels.
template <class Texture>
class TextPictures {
  public:
    // Without glyphs every text is left to the painter's placeholder bars.
    explicit TextPictures(std::optional<art::GlyphOutlines> glyphs) {
        if (glyphs) glyphs_.emplace(std::move(*glyphs));
    }

    template <class Upload>
    std::optional<art::Picture> picture(std::string_view text, int pixelSize, int wrapWidth,
                                        Upload upload) {
        if (!glyphs_) return std::nullopt;
        Entry& entry = cache_.find(text, pixelSize, wrapWidth, [&] {
            Entry made;
            const art::TextPixels pixels = glyphs_->render(text, pixelSize, wrapWidth);
            if (pixels.width > 0) {
                made.texture = upload(pixels.rgba.data(), pixels.width, pixels.height);
            }
            return made;
        });
        // The picture points at the entry, which stays where it is while cached.
        entry.picture.texture = entry.texture.width > 0 ? &entry.texture : nullptr;
        entry.picture.width = entry.texture.width;
        entry.picture.height = entry.texture.height;
        return entry.picture;
    }

    template <class Release>
    void endFrame(Release release) {
        cache_.endFrame([&](Entry& entry) { release(entry.texture); });
    }

    template <class Visit>
    void forEachTexture(Visit visit) {
        cache_.forEach([&](Entry& entry) { visit(entry.texture); });
    }

  private:
    struct Entry {
        Texture texture;
        art::Picture picture;
    };
    std::optional<art::TextRasterizer> glyphs_;
    TextCache<Entry> cache_;
};

}  // namespace tess::web
