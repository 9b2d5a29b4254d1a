// The player's saved state in the page's localStorage, under the same keys as
// the desktop's database with a prefix of our own. Writes are kept in memory
// and written out by flush, which returns once the browser holds them. A full
// or refused storage is logged once; play goes on from memory.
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

  private:
    // What the storage held for a key the first time it was read: none when absent.
    mutable std::map<std::string, std::optional<int32_t>, std::less<>> known_;
    std::map<std::string, int32_t, std::less<>> unflushed_;
    bool failureLogged_ = false;
};

}  // namespace tess::web
