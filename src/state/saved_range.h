// Saved values are outside input: a file from another version, a hand edit or
// a damaged write can hold any 32-bit number. Each value the game counts or
// compares is read through one reader here, which brings it into the range
// the game works in, so every screen sees the same value for the same key.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/prefs_store.h"
#include "state/pref_keys.h"

namespace tess {

// `key`'s value, or defaultValue when absent, clamped to lowest .. highest.
inline int32_t readSavedInRange(const PrefsStore& prefs, std::string_view key,
                                int32_t defaultValue, int32_t lowest, int32_t highest) {
    return std::clamp(prefs.readInt(key, defaultValue), lowest, highest);
}

// A count of things owned, shown or done: 0 and up.
inline int32_t readSavedCount(const PrefsStore& prefs, std::string_view key,
                              int32_t defaultValue) {
    return readSavedInRange(prefs, key, defaultValue, 0, std::numeric_limits<int32_t>::max());
}

// The highest unlocked level: the first level and up.
inline int32_t readUnlockedLevel(const PrefsStore& prefs) {
    return readSavedInRange(prefs, keys::LEVEL_UNLOCKED, keys::LEVEL_UNLOCKED_DEFAULT,
                            keys::LEVEL_UNLOCKED_DEFAULT, std::numeric_limits<int32_t>::max());
}

}  // namespace tess
