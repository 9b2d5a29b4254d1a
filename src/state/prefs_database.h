// The saved values as one SQLite table (key TEXT PRIMARY KEY, value INTEGER)
// in WAL mode with synchronous=FULL, so a committed write survives a killed
// process and a power loss. The file is outside input: values read back are
// checked, and a file that is not one of ours, or refuses our writes, is
// reported as damaged. The file is never opened through a symbolic link.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "state/sqlite_connection.h"

namespace tess {

using PrefsValues = std::map<std::string, int32_t, std::less<>>;

struct PrefsDatabaseStatus {
    int code = 0;  // an SQLite result code; 0 is success
    std::string message;

    bool ok() const { return code == 0; }
    // The file is damaged or holds something else: it has to make way for a fresh one.
    bool fileIsDamaged() const;
};

class PrefsDatabase {
  public:
    // Opens the file for writing, creating it when absent, and reads every saved value.
    PrefsDatabaseStatus open(const std::filesystem::path& file, PrefsValues& values);
    // Writes the values in one transaction, committed and on disk when this returns.
    PrefsDatabaseStatus write(const PrefsValues& values);

  private:
    PrefsDatabaseStatus failure(int code) const;
    PrefsDatabaseStatus checkIntegrity();
    PrefsDatabaseStatus probeWrite();
    int upsert(const std::string& key, int32_t value);
    PrefsDatabaseStatus abandonTransaction(int code);

    SqliteConnection connection_;
    SqliteStatement upsert_;
};

// Reads every saved value while writing nothing, not even a journal: for a file
// this run may not write.
PrefsDatabaseStatus readPrefsWithoutWriting(const std::filesystem::path& file, PrefsValues& values);

}  // namespace tess
