/*
 * Wraps SQLite's C calls so that handles are released by their owners and failures come back as
 * result codes. A connection is opened first and then prepares statements. A statement is bound,
 * stepped, read while it stands on a row, and reset before it is bound again.
 */
#include "state/sqlite_connection.h"

#include <sqlite3.h>

namespace tess {

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

int SqliteStatement::bindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT has SQLite copy the bytes, so `text` may go away as soon as this returns.
    return sqlite3_bind_text64(statement_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

int SqliteStatement::bindInt64(int index, int64_t value) {
    return sqlite3_bind_int64(statement_.get(), index, value);
}

int SqliteStatement::step() {
    return sqlite3_step(statement_.get());
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_.get());
}

int SqliteStatement::columnType(int column) const {
    return sqlite3_column_type(statement_.get(), column);
}

int64_t SqliteStatement::columnInt64(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

std::string_view SqliteStatement::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
    if (!text) return {};
    // The length is asked after the text, so it counts the UTF-8 bytes just fetched. The view
    // points into SQLite's memory and does not outlast the next step, reset or finalize.
    return {text, static_cast<size_t>(sqlite3_column_bytes(statement_.get(), column))};
}

void SqliteConnection::Closer::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

int SqliteConnection::open(const std::string& filename, int flags) {
    sqlite3* opened = nullptr;
    const int code = sqlite3_open_v2(filename.c_str(), &opened, flags, nullptr);
    // A failed open may still hand back a handle, which carries the message.
    connection_.reset(opened);
    if (!opened) return code;
    sqlite3_extended_result_codes(opened, 1);
    // Extended codes are switched on only after the open, so a failed open's fuller code has to be
    // asked of the handle.
    return code == SQLITE_OK ? code : sqlite3_extended_errcode(opened);
}

int SqliteConnection::exec(const char* sql) {
    return sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr);
}

int SqliteConnection::prepare(std::string_view sql, SqliteStatement& statement) {
    sqlite3_stmt* prepared = nullptr;
    const int code = sqlite3_prepare_v2(connection_.get(), sql.data(), static_cast<int>(sql.size()),
                                        &prepared, nullptr);
    // Finalizes whatever `statement` held before; a failed prepare leaves it empty, since
    // `prepared` is then null.
    statement.statement_.reset(prepared);
    return code;
}

void SqliteConnection::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(connection_.get(), milliseconds);
}

bool SqliteConnection::isReadOnly() const {
    return sqlite3_db_readonly(connection_.get(), "main") == 1;
}

bool SqliteConnection::inTransaction() const {
    return connection_ && sqlite3_get_autocommit(connection_.get()) == 0;
}

std::string SqliteConnection::message(int code) const {
    // With a handle the text is that of its latest call, whatever `code` says, so ask before
    // making another call.
    const char* text = connection_ ? sqlite3_errmsg(connection_.get()) : sqlite3_errstr(code);
    return std::string(text) + " (code " + std::to_string(code) + ")";
}

}  // namespace tess
