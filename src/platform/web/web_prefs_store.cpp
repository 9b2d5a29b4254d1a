/*
 * Keeps integers in three layers: writes not yet flushed, values already known, and the browser's
 * storage. Reads try them in that order, and flush moves the first layer into the second while
 * staging each value for the browser. The JavaScript side shares Module.tessPrefs, which must
 * exist before a flush or a failure check, and whose db decides between IndexedDB and
 * localStorage. IndexedDB finishes after flush has returned, so its outcome shows later in the
 * pending and saved counters or in a failure text.
 */
#include "platform/web/web_prefs_store.h"

#include <emscripten.h>

#include <charconv>
#include <cstdlib>

#include "engine/log.h"

namespace tess::web {
namespace {

constexpr const char* KEY_PREFIX = "tessaloo.";

// (EM_JS bodies lose their backslashes: no escapes in them.)
// The stored text of a key, or none: what IndexedDB held at the start, else
// what an older build left in localStorage.
// clang-format off
EM_JS(char*, storage_read, (const char* key), {
    const name = UTF8ToString(key);
    const prefs = Module.tessPrefs;
    let value = null;
    if (prefs && Object.prototype.hasOwnProperty.call(prefs.values, name)) {
        value = prefs.values[name];
    } else {
        // Merely touching localStorage can throw where the browser blocks it; that reads as an
        // absent key.
        try {
            value = window.localStorage.getItem(name);
        } catch (e) {
            value = null;
        }
    }
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

// Only queues the pair; nothing reaches the browser's storage until storage_commit.
EM_JS(void, storage_stage, (const char* key, const char* value), {
    const prefs = Module.tessPrefs;
    (prefs.batch = prefs.batch || []).push([UTF8ToString(key), UTF8ToString(value)]);
});

// Sends the staged values in one transaction; a failure, then or when the
// browser aborts it, is left in prefs.failure for the store to log.
EM_JS(void, storage_commit, (), {
    const prefs = Module.tessPrefs;
    const batch = prefs.batch || [];
    prefs.batch = [];
    if (!prefs.db) {
        // localStorage writes at once, so this path counts the batch as saved without ever making
        // it pending. setItem throws when the quota is full or storage is blocked.
        try {
            batch.forEach(function(kv) { window.localStorage.setItem(kv[0], kv[1]); });
            prefs.saved++;
        } catch (e) {
            prefs.failure = "the browser refused to save (" + e.name + ")";
        }
        return;
    }
    try {
        const transaction = prefs.db.transaction("prefs", "readwrite", {durability : "strict"});
        const store = transaction.objectStore("prefs");
        batch.forEach(function(kv) {
            store.put(kv[1], kv[0]);
            // The page's copy is updated now, before the transaction completes.
            prefs.values[kv[0]] = kv[1];
        });
        // The completion handlers run only after this function has returned, so counting here
        // comes before either of them counts down.
        prefs.pending++;
        transaction.oncomplete = function() {
            prefs.pending--;
            prefs.saved++;
        };
        // An aborted transaction leaves pending but does not add to saved, so pending reaching 0
        // does not by itself mean success.
        transaction.onabort = function() {
            prefs.pending--;
            const error = transaction.error;
            prefs.failure = "the browser refused to save (" + (error ? error.name : "aborted") + ")";
        };
    } catch (e) {
        prefs.failure = "the browser refused to save (" + e.name + ")";
    }
});

EM_JS(int, storage_pending, (), { return Module.tessPrefs.pending; });
EM_JS(int, storage_saved, (), { return Module.tessPrefs.saved; });

// What went wrong at the start (`opening`) or since the last call, or none;
// the caller frees it.
EM_JS(char*, storage_take_failure, (int opening), {
    const prefs = Module.tessPrefs;
    const text = opening ? prefs.openFailure : prefs.failure;
    if (!text) return 0;
    if (opening) prefs.openFailure = ""; else prefs.failure = "";
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// clang-format on

std::string storageKey(std::string_view key) {
    return KEY_PREFIX + std::string(key);
}

// Copies the failure text and frees the page's allocation. Taking it also clears it, so each text
// is returned once.
std::optional<std::string> takeFailure(bool opening) {
    char* failure = storage_take_failure(opening ? 1 : 0);
    if (!failure) return std::nullopt;
    std::string reason(failure);
    std::free(failure);
    return reason;
}

}  // namespace

std::shared_ptr<WebPrefsStore> WebPrefsStore::open() {
    if (const auto failure = takeFailure(true))
        logWarning("storage: " + *failure + "; saving in localStorage");
    return std::make_shared<WebPrefsStore>();
}

// The default is never cached: an absent or unreadable key is remembered as none, so each call
// falls back to its own default.
int32_t WebPrefsStore::readInt(std::string_view key, int32_t defaultValue) const {
    // An unflushed write must win, or a value just written would read back as its old one.
    if (const auto it = unflushed_.find(key); it != unflushed_.end()) return it->second;
    auto it = known_.find(key);
    if (it == known_.end()) {
        std::optional<int32_t> stored;
        if (char* text = storage_read(storageKey(key).c_str())) {
            const std::string_view digits(text);
            int32_t value = 0;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), value);
            // The whole text must be one number in range. "12abc" stops early at "a" and
            // "5000000000" overflows 32 bits, so both read as the default.
            if (error == std::errc{} && end == digits.data() + digits.size()) {
                stored = value;
            } else {
                logWarning("storage: \"" + std::string(key) + "\" holds \"" + std::string(digits) +
                           "\", not a whole number; reading the default");
            }
            std::free(text);
        }
        // Remembering the result, even none, means storage is asked and a bad value is logged once
        // per key.
        it = known_.emplace(std::string(key), stored).first;
    }
    return it->second.value_or(defaultValue);
}

void WebPrefsStore::writeInt(std::string_view key, int32_t value) {
    unflushed_[std::string(key)] = value;
}

void WebPrefsStore::flush() {
    // With nothing written no transaction is opened, and the saved counter stays as it is.
    if (unflushed_.empty()) return;
    for (const auto& [key, value] : unflushed_) {
        // Once unflushed_ is cleared, reads find the new value here, even if the browser later
        // refuses it.
        known_[key] = value;
        storage_stage(storageKey(key).c_str(), std::to_string(value).c_str());
    }
    unflushed_.clear();
    storage_commit();
    // Catches a failure thrown during the commit itself; a later abort is picked up by a later
    // call.
    checkFailures();
}

int WebPrefsStore::pendingFlushes() const {
    return storage_pending();
}

int WebPrefsStore::savedFlushes() const {
    return storage_saved();
}

void WebPrefsStore::checkFailures() {
    const auto failure = takeFailure(false);
    // The failure is taken from the page before this test, so later ones are cleared even though
    // only the first is logged.
    if (!failure || failureLogged_) return;
    failureLogged_ = true;
    logWarning("storage: " + *failure + "; progress lasts until the page closes");
}

}  // namespace tess::web
