#include "platform/web/web_prefs_store.h"

#include <emscripten.h>

#include <charconv>
#include <cstdlib>

#include "engine/log.h"

namespace tess::web {
namespace {

constexpr const char* KEY_PREFIX = "tessaloo.";

// The stored text of a key, or none; a page without storage reads as empty.
// clang-format off
EM_JS(char*, storage_read, (const char* key), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(key));
        if (value === null) return 0;
        const size = lengthBytesUTF8(value) + 1;
        const text = _malloc(size);
        stringToUTF8(value, text, size);
        return text;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// 0 when written; otherwise the browser's reason is logged by the caller.
// clang-format off
EM_JS(int, storage_write, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        console.warn("storage: " + e);
        return 1;
    }
});
// clang-format on

std::string storageKey(std::string_view key) {
    return KEY_PREFIX + std::string(key);
}

}  // namespace

std::shared_ptr<WebPrefsStore> WebPrefsStore::open() {
    return std::make_shared<WebPrefsStore>();
}

int32_t WebPrefsStore::readInt(std::string_view key, int32_t defaultValue) const {
    if (const auto it = unflushed_.find(key); it != unflushed_.end()) return it->second;
    auto it = known_.find(key);
    if (it == known_.end()) {
        std::optional<int32_t> stored;
        if (char* text = storage_read(storageKey(key).c_str())) {
            const std::string_view digits(text);
            int32_t value = 0;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (error == std::errc{} && end == digits.data() + digits.size()) {
                stored = value;
            } else {
                logLine("storage: \"" + std::string(key) + "\" holds \"" + std::string(digits) +
                        "\", not a whole number; reading the default");
            }
            std::free(text);
        }
        it = known_.emplace(std::string(key), stored).first;
    }
    return it->second.value_or(defaultValue);
}

void WebPrefsStore::writeInt(std::string_view key, int32_t value) {
    unflushed_[std::string(key)] = value;
}

void WebPrefsStore::flush() {
    for (const auto& [key, value] : unflushed_) {
        known_[key] = value;
        if (storage_write(storageKey(key).c_str(), std::to_string(value).c_str()) != 0 &&
            !failureLogged_) {
            logLine("storage: the browser refused to save \"" + key +
                    "\"; progress lasts until the page closes");
            failureLogged_ = true;
        }
    }
    unflushed_.clear();
}

}  // namespace tess::web
