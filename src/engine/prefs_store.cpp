/*
 * Keeps the values in a map in memory; a missing key reads as the caller's default, and flush
 * hands the map to onFlush unless failSaving is set.
 */
#include "engine/prefs_store.h"

#include <utility>

namespace tess {

int32_t MemoryPrefsStore::readInt(std::string_view key, int32_t defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void MemoryPrefsStore::writeInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), value);
}

void MemoryPrefsStore::flush() {
    ++flushCount_;
    if (onFlush && !failSaving) onFlush(values_);
}

}  // namespace tess
