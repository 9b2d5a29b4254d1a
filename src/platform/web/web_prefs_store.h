// The player's saved state in the page's IndexedDB, under the same keys as
// the desktop's database with a prefix of our own; what an older build left
// in localStorage is read where IndexedDB holds nothing. Every value is read
// before the game starts; writes are kept in memory and flush sends them in
// one transaction that the browser completes only once they are on disk.
// Without IndexedDB, localStorage holds them. A full or refused storage is
// logged once; play goes on from memory.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs_store.h"

namespace tess::web {

class WebPrefsStore final : public PrefsStore {
  public:
    static std::shared_ptr<WebPrefsStore> open();

    int32_t readInt(std::string_view key, int32_t defaultValue) const override;
    using PrefsStore::readInt;
    void writeInt(std::string_view key, int32_t value) override;
    void flush() override;

    // Flushes the browser has not yet completed; 0 when every flush so far is on disk.
    int pendingFlushes() const;
    // Flushes completed so far.
    int savedFlushes() const;
    // Logs a failure the browser reported since the last call, once per run.
    void checkFailures();

  private:
    // What the storage held for a key the first time it was read: none when absent.
    mutable std::map<std::string, std::optional<int32_t>, std::less<>> known_;
    std::map<std::string, int32_t, std::less<>> unflushed_;
    bool failureLogged_ = false;
};

}  // namespace tess::web
