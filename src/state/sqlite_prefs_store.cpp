#include "state/sqlite_prefs_store.h"

#include <string>
#include <system_error>
#include <utility>

#include "engine/log.h"
#include "state/database_set_aside.h"

namespace tess {
namespace {

void logInMemory(const std::filesystem::path& place, const std::string& reason) {
    logWarning("saved state: cannot write " + place.string() + " (" + reason +
            "); this run keeps its changes in memory only");
}

// Sets a damaged file aside; true when the place is free for a fresh one.
bool makeWayForFreshFile(const std::filesystem::path& file, const PrefsDatabaseStatus& damage) {
    logLine("saved state: " + file.string() + " is damaged or not a saved state (" +
            damage.message + ")");
    std::error_code error;
    if (const auto aside = setDatabaseAside(file, error)) {
        logLine("saved state: moved it to " + aside->string() + "; starting a fresh one");
        return true;
    }
    logWarning("saved state: cannot move it aside (" + error.message() + ")");
    return false;
}

}  // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::open(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / DATABASE_FILE_NAME;
    auto store = [&](std::optional<PrefsDatabase> database, PrefsValues values) {
        return std::unique_ptr<SqlitePrefsStore>(
            new SqlitePrefsStore(file, std::move(database), std::move(values)));
    };

    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        logInMemory(dataDir, error.message());
        return store(std::nullopt, {});
    }

    PrefsValues values;
    std::optional<PrefsDatabase> database(std::in_place);
    PrefsDatabaseStatus status = database->open(file, values);
    // Only damage makes the file move. Code 11 (corrupt) leads to a fresh file, while code 5
    // (busy) leaves it in place and falls through to the read-only attempt below.
    if (status.fileIsDamaged()) {
        database.reset();  // closed before its file is renamed
        if (!makeWayForFreshFile(file, status)) {
            logInMemory(file, status.message);
            return store(std::nullopt, {});
        }
        database.emplace();
        // A second failure is not retried, even if it reports damage again; it ends in memory-only
        // mode below.
        status = database->open(file, values);
    }
    if (!status.ok()) {
        // Closes the connection before the file is opened again for reading; status keeps its own
        // copy of the message.
        database.reset();
        logInMemory(file, status.message);
        // What was saved before still counts, even where nothing new can be saved.
        readPrefsWithoutWriting(file, values);
    }
    return store(std::move(database), std::move(values));
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::inMemoryOnly() {
    return std::unique_ptr<SqlitePrefsStore>(new SqlitePrefsStore({}, std::nullopt, {}));
}

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file,
                                   std::optional<PrefsDatabase> database, PrefsValues values)
    : file_(std::move(file)), database_(std::move(database)), values_(std::move(values)) {}

// A clean shutdown keeps what had not been flushed yet.
SqlitePrefsStore::~SqlitePrefsStore() {
    flush();
}

// A file that began refusing writes while the game ran (changed by another
// program) makes way like a damaged one; the fresh file gets every value.
PrefsDatabaseStatus SqlitePrefsStore::saveToFreshFile(const PrefsDatabaseStatus& damage) {
    database_.reset();
    if (!makeWayForFreshFile(file_, damage)) return damage;
    PrefsValues ignored;
    database_.emplace();
    if (PrefsDatabaseStatus status = database_->open(file_, ignored); !status.ok()) {
        database_.reset();
        logInMemory(file_, status.message);
        return status;
    }
    unsaved_ = values_;
    return database_->write(unsaved_);
}

int32_t SqlitePrefsStore::readInt(std::string_view key, int32_t defaultValue) const {
    // PrefsValues compares with std::less<>, so the lookup needs no temporary string.
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void SqlitePrefsStore::writeInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), value);
    // Repeated writes of one key before a flush leave just the last value to save.
    unsaved_.insert_or_assign(std::string(key), value);
}

void SqlitePrefsStore::flush() {
    if (!database_ || unsaved_.empty()) return;
    PrefsDatabaseStatus status = database_->write(unsaved_);
    if (status.fileIsDamaged()) status = saveToFreshFile(status);
    if (!status.ok()) {
        // Said once; every later flush tries again with everything still unsaved.
        if (!savingFails_) {
            logWarning("saved state: cannot save to " + file_.string() + " (" + status.message +
                    "); changes are kept in memory until saving works again");
        }
        savingFails_ = true;
        return;
    }
    if (savingFails_) logLine("saved state: saving to " + file_.string() + " works again");
    savingFails_ = false;
    unsaved_.clear();
}

}  // namespace tess
