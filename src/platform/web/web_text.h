// Texts on the page: laid out and drawn by the page's canvas in the page's
// font, white, for a surface to take as a picture; and the cache that keeps
// each text's picture while it is on screen.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tess::web {

struct TextSize {
    int width;
    int height;
};

// Draws the text into the page's scratch canvas (Module.tessTextCanvas),
// wrapped at wrapWidth like the desktop's text renderer, each line centred.
// None for a text with nothing to show.
std::optional<TextSize> drawTextOnScratch(const std::string& text, const std::string& font,
                                          int pixelSize, int wrapWidth);

// Pictures of texts, by size, wrap width and content. A text not drawn for
// KEEP_FRAMES frames gives its picture back.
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

}  // namespace tess::web
