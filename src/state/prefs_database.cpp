#include "state/prefs_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/log.h"

namespace tess {
namespace {

// Another instance of the game may hold the file for a moment; wait that long, not longer.
constexpr int BUSY_TIMEOUT_MS = 500;

constexpr const char* SETUP_SQL =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;";
constexpr const char* CREATE_TABLE_SQL =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
constexpr const char* SELECT_ALL_SQL = "SELECT key, value FROM prefs";
constexpr const char* UPSERT_SQL =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

std::string quoted(std::string_view key) {
    std::string text(1, '"');
    text.append(key);
    text += '"';
    return text;
}

// A saved value as the game may use it: a 32-bit integer or nothing.
std::optional<int32_t> checkedValue(const SqliteStatement& row, std::string_view key) {
    if (row.columnType(1) != SQLITE_INTEGER) {
        logLine("saved state: " + quoted(key) +
                " holds no integer; ignored, reads give the default");
        return std::nullopt;
    }
    const int64_t stored = row.columnInt64(1);
    const int64_t clamped = std::clamp<int64_t>(stored, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max());
    if (clamped != stored) {
        logLine("saved state: " + quoted(key) + " holds " + std::to_string(stored) +
                ", outside 32 bits; using " + std::to_string(clamped));
    }
    return static_cast<int32_t>(clamped);
}

PrefsDatabaseStatus readAll(SqliteConnection& connection, PrefsValues& values) {
    SqliteStatement select;
    int code = connection.prepare(SELECT_ALL_SQL, select);
    if (code != SQLITE_OK) return {code, connection.message(code)};
    PrefsValues read;
    while ((code = select.step()) == SQLITE_ROW) {
        const std::string_view key = select.columnText(0);
        if (const std::optional<int32_t> value = checkedValue(select, key)) {
            read.insert_or_assign(std::string(key), *value);
        }
    }
    if (code != SQLITE_DONE) return {code, connection.message(code)};
    values = std::move(read);
    return {};
}

// "file:" URI of an absolute path; its own '%', '?' and '#' must not read as URI syntax.
std::string fileUri(const std::filesystem::path& absolute) {
    std::string uri = "file://";
    for (const char c : absolute.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char HEX[] = "0123456789ABCDEF";
            uri += '%';
            uri += HEX[static_cast<unsigned char>(c) >> 4];
            uri += HEX[c & 0xF];
        } else {
            uri += c;
        }
    }
    return uri;
}

}  // namespace

bool PrefsDatabaseStatus::fileIsDamaged() const {
    const int primary = code & 0xFF;
    // Our statements are fixed, so a plain SQL error means a table of another shape.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

PrefsDatabaseStatus PrefsDatabase::open(const std::filesystem::path& file, PrefsValues& values) {
    int code = connection_.open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (code != SQLITE_OK) return failure(code);
    if (connection_.isReadOnly()) return {SQLITE_READONLY, "the file is read-only"};
    connection_.setBusyTimeout(BUSY_TIMEOUT_MS);
    // Checked before anything is written, so a damaged file is set aside as it was found.
    if (PrefsDatabaseStatus status = checkIntegrity(); !status.ok()) return status;
    if ((code = connection_.exec(SETUP_SQL)) != SQLITE_OK) return failure(code);
    if ((code = connection_.exec(CREATE_TABLE_SQL)) != SQLITE_OK) return failure(code);
    if (PrefsDatabaseStatus status = readAll(connection_, values); !status.ok()) return status;
    if ((code = connection_.prepare(UPSERT_SQL, upsert_)) != SQLITE_OK) return failure(code);
    return {};
}

PrefsDatabaseStatus PrefsDatabase::write(const PrefsValues& values) {
    if (const int code = connection_.exec("BEGIN IMMEDIATE"); code != SQLITE_OK) {
        return failure(code);
    }
    for (const auto& [key, value] : values) {
        if (const int code = upsert(key, value); code != SQLITE_OK) return abandonTransaction(code);
    }
    if (const int code = connection_.exec("COMMIT"); code != SQLITE_OK) {
        return abandonTransaction(code);
    }
    return {};
}

PrefsDatabaseStatus PrefsDatabase::failure(int code) const {
    return {code, connection_.message(code)};
}

// Cheap on a file of this size, and it catches damage the first reads would miss.
PrefsDatabaseStatus PrefsDatabase::checkIntegrity() {
    SqliteStatement check;
    int code = connection_.prepare("PRAGMA quick_check", check);
    if (code != SQLITE_OK) return failure(code);
    if ((code = check.step()) != SQLITE_ROW) return failure(code);
    if (check.columnText(0) != "ok") {
        return {SQLITE_CORRUPT, "integrity check: " + std::string(check.columnText(0))};
    }
    return {};
}

int PrefsDatabase::upsert(const std::string& key, int32_t value) {
    upsert_.reset();
    int code = upsert_.bindText(1, key);
    if (code == SQLITE_OK) code = upsert_.bindInt64(2, value);
    if (code == SQLITE_OK) code = upsert_.step();
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

PrefsDatabaseStatus PrefsDatabase::abandonTransaction(int code) {
    PrefsDatabaseStatus status = failure(code);
    upsert_.reset();
    // Some failures roll back on their own; the rest must not leave a transaction open.
    if (connection_.inTransaction()) connection_.exec("ROLLBACK");
    return status;
}

PrefsDatabaseStatus readPrefsWithoutWriting(const std::filesystem::path& file,
                                            PrefsValues& values) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error) return {SQLITE_CANTOPEN, error.message()};
    SqliteConnection connection;
    // immutable: no lock, no journal, no shared memory file, which a read-only place cannot hold.
    const int code =
        connection.open(fileUri(absolute) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (code != SQLITE_OK) return {code, connection.message(code)};
    return readAll(connection, values);
}

}  // namespace tess
