#include "state/prefs_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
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
// Written and rolled back at once; never seen by a read.
constexpr const char* PROBE_KEY = "tessaloo.write-probe";
constexpr const char* UPSERT_SQL =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

int upsertWith(SqliteStatement& upsert, std::string_view key, int32_t value) {
    upsert.reset();
    int code = upsert.bindText(1, key);
    if (code == SQLITE_OK) code = upsert.bindInt64(2, value);
    if (code == SQLITE_OK) code = upsert.step();
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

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

// Nothing but our table and its key index: a file another program made is not
// ours to change, and a trigger or a view of its own could refuse our writes.
PrefsDatabaseStatus checkOnlyOurs(SqliteConnection& connection) {
    SqliteStatement schema;
    int code = connection.prepare("SELECT type, name FROM sqlite_schema", schema);
    if (code != SQLITE_OK) return {code, connection.message(code)};
    while ((code = schema.step()) == SQLITE_ROW) {
        const std::string_view type = schema.columnText(0);
        const std::string_view name = schema.columnText(1);
        const bool ours = (type == "table" && name == "prefs") ||
                          (type == "index" && name == "sqlite_autoindex_prefs_1");
        if (!ours) {
            return {SQLITE_ERROR, "it holds the " + std::string(type) + " " + quoted(name) +
                                      ", which the saved state never has"};
        }
    }
    if (code != SQLITE_DONE) return {code, connection.message(code)};
    return {};
}

// A prefs table of ours, or none yet. A value column declared otherwise than
// as an integer would keep every save as text, which reads back as nothing.
PrefsDatabaseStatus checkTableShape(SqliteConnection& connection, bool& tableExists) {
    SqliteStatement columns;
    int code = connection.prepare("SELECT name, type FROM pragma_table_info('prefs')", columns);
    if (code != SQLITE_OK) return {code, connection.message(code)};
    tableExists = false;
    std::string valueType;
    bool hasKey = false;
    bool hasValue = false;
    int columnCount = 0;
    while ((code = columns.step()) == SQLITE_ROW) {
        tableExists = true;
        ++columnCount;
        const std::string_view name = columns.columnText(0);
        if (name == "key") hasKey = true;
        if (name == "value") {
            hasValue = true;
            valueType = std::string(columns.columnText(1));
        }
    }
    if (code != SQLITE_DONE) return {code, connection.message(code)};
    if (!tableExists) return {};
    if (!hasKey || !hasValue) return {SQLITE_ERROR, "the prefs table has no key and value columns"};
    if (columnCount != 2) {
        return {SQLITE_ERROR, "the prefs table has columns besides key and value"};
    }
    std::string upper;
    for (const char c : valueType) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // SQLite gives a column integer affinity exactly when its declared type contains "INT".
    if (upper.find("INT") == std::string::npos) {
        return {SQLITE_ERROR, "the prefs table's value column is declared " +
                                  (valueType.empty() ? std::string("without a type") : valueType) +
                                  ", not INTEGER"};
    }
    return {};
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
    // Our statements are fixed and keep our own constraints, so a plain SQL error
    // or a broken constraint means a table of another shape.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR ||
           primary == SQLITE_CONSTRAINT;
}

PrefsDatabaseStatus PrefsDatabase::open(const std::filesystem::path& file, PrefsValues& values) {
    int code = connection_.open(file.string(),
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW);
    if (code == SQLITE_CANTOPEN_SYMLINK) return {code, "it is a symbolic link"};
    if (code != SQLITE_OK) return failure(code);
    if (connection_.isReadOnly()) return {SQLITE_READONLY, "the file is read-only"};
    connection_.setBusyTimeout(BUSY_TIMEOUT_MS);
    // Checked before anything is written, so a damaged file is set aside as it was found.
    if (PrefsDatabaseStatus status = checkIntegrity(); !status.ok()) return status;
    if (PrefsDatabaseStatus status = checkOnlyOurs(connection_); !status.ok()) return status;
    bool tableExists = false;
    if (PrefsDatabaseStatus status = checkTableShape(connection_, tableExists); !status.ok()) {
        return status;
    }
    if (tableExists) {
        if (PrefsDatabaseStatus status = probeWrite(); !status.ok()) return status;
    }
    if ((code = connection_.exec(SETUP_SQL)) != SQLITE_OK) return failure(code);
    if ((code = connection_.exec(CREATE_TABLE_SQL)) != SQLITE_OK) return failure(code);
    if (PrefsDatabaseStatus status = readAll(connection_, values); !status.ok()) return status;
    if ((code = connection_.prepare(UPSERT_SQL, upsert_)) != SQLITE_OK) return failure(code);
    return {};
}

// A file that reads well may still refuse every save: found now, before this
// run changed anything in it, it is set aside like a damaged one instead of
// failing every flush of the run.
PrefsDatabaseStatus PrefsDatabase::probeWrite() {
    SqliteStatement probe;
    if (const int code = connection_.prepare(UPSERT_SQL, probe); code != SQLITE_OK) {
        return failure(code);
    }
    if (const int code = connection_.exec("BEGIN IMMEDIATE"); code != SQLITE_OK) {
        return failure(code);
    }
    // Both ways a save goes: a new key, then the same key again.
    int code = upsertWith(probe, PROBE_KEY, 0);
    if (code == SQLITE_OK) code = upsertWith(probe, PROBE_KEY, 1);
    PrefsDatabaseStatus status = code == SQLITE_OK ? PrefsDatabaseStatus{} : failure(code);
    probe.reset();
    if (connection_.inTransaction()) connection_.exec("ROLLBACK");
    return status;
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

// Cheap on a file of this size, and it catches damage the first reads would
// miss. The full check, not quick_check: only it compares the key index with
// the rows, and a key changed in one but not the other makes every save fail.
PrefsDatabaseStatus PrefsDatabase::checkIntegrity() {
    SqliteStatement check;
    int code = connection_.prepare("PRAGMA integrity_check", check);
    if (code != SQLITE_OK) return failure(code);
    if ((code = check.step()) != SQLITE_ROW) return failure(code);
    if (check.columnText(0) != "ok") {
        return {SQLITE_CORRUPT, "integrity check: " + std::string(check.columnText(0))};
    }
    return {};
}

int PrefsDatabase::upsert(const std::string& key, int32_t value) {
    return upsertWith(upsert_, key, value);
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
    // After an unclean exit the write-ahead log holds committed values the file
    // itself does not have yet: a plain read-only open reads them. Without a
    // log it would leave index files behind, so it is kept for that case.
    const std::filesystem::path log(absolute.string() + "-wal");
    if (std::filesystem::exists(log, error)) {
        SqliteConnection connection;
        const int code =
            connection.open(fileUri(absolute) + "?mode=ro",
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW);
        if (code == SQLITE_OK && readAll(connection, values).ok()) return {};
    }
    // No log, or one whose index a place that cannot be written lacks: the file
    // alone. immutable: no lock, no journal, no shared memory file.
    SqliteConnection connection;
    const int code = connection.open(fileUri(absolute) + "?immutable=1",
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW);
    if (code != SQLITE_OK) return {code, connection.message(code)};
    return readAll(connection, values);
}

}  // namespace tess
