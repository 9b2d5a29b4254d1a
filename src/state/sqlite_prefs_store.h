// The player's saved state in one SQLite file. Every value is held in memory
// too, so reads never touch the disk and a run goes on in memory when the file
// cannot be written. flush() commits every value changed since the last flush
// in one transaction; closing the store flushes as well.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/prefs_store.h"
#include "state/prefs_database.h"

namespace tess {

class SqlitePrefsStore final : public PrefsStore {
  public:
    static constexpr std::string_view DATABASE_FILE_NAME = "prefs.db";

    // The store in dataDir/prefs.db, creating both when missing. Never throws:
    // a damaged file is set aside for a fresh one, and a place that cannot be
    // written leaves this run in memory, each with a log line. A file whose
    // tables or triggers refuse our writes counts as damaged.
    static std::unique_ptr<SqlitePrefsStore> open(const std::filesystem::path& dataDir);
    // A run whose data folder is unfit to hold the save: every value lives in
    // memory, and the store says it cannot save.
    static std::unique_ptr<SqlitePrefsStore> inMemoryOnly();
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    int32_t readInt(std::string_view key, int32_t defaultValue) const override;
    using PrefsStore::readInt;
    void writeInt(std::string_view key, int32_t value) override;
    void flush() override;
    bool savingFails() const override { return !database_ || savingFails_; }

  private:
    PrefsDatabaseStatus saveToFreshFile(const PrefsDatabaseStatus& damage);
    SqlitePrefsStore(std::filesystem::path file, std::optional<PrefsDatabase> database,
                     PrefsValues values);

    std::filesystem::path file_;
    std::optional<PrefsDatabase> database_;  // none: nothing is saved in this run
    PrefsValues values_;
    PrefsValues unsaved_;
    bool savingFails_ = false;
};

}  // namespace tess
