// A thin owner of one SQLite connection and its prepared statements, so every
// handle is closed or finalized exactly once. Calls return SQLite result codes;
// message() describes the latest failure.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tess {

class SqliteStatement {
  public:
    int bindText(int index, std::string_view text);
    int bindInt64(int index, int64_t value);
    // SQLITE_ROW, SQLITE_DONE or a failure code.
    int step();
    // Ready to bind and step again.
    void reset();

    int columnType(int column) const;
    int64_t columnInt64(int column) const;
    std::string_view columnText(int column) const;

  private:
    friend class SqliteConnection;
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

class SqliteConnection {
  public:
    // flags: SQLITE_OPEN_* bits. Result codes are extended.
    int open(const std::string& filename, int flags);
    int exec(const char* sql);
    int prepare(std::string_view sql, SqliteStatement& statement);
    void setBusyTimeout(int milliseconds);

    bool isReadOnly() const;
    bool inTransaction() const;
    // The latest failure as "<message> (code N)".
    std::string message(int code) const;

  private:
    struct Closer {
        void operator()(sqlite3* connection) const;
    };
    std::unique_ptr<sqlite3, Closer> connection_;
};

}  // namespace tess
