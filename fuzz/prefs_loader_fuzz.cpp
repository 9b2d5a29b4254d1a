// libFuzzer entry for the saved-state loader: the bytes are the database
// file a previous run left. Whatever they hold, the store opens without a
// crash, and a value written and flushed reads back from the file afterwards
// (a damaged file is set aside for a fresh one), unless the store said that
// this run keeps its changes in memory.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "state/pref_keys.h"
#include "state/sqlite_prefs_store.h"

namespace {

namespace fs = std::filesystem;

void require(bool holds, const char* invariant) {
    if (holds) return;
    std::fprintf(stderr, "prefs loader invariant broken: %s\n", invariant);
    std::abort();
}

// One scratch folder for the whole run, emptied before every input; in memory
// where the system has such a place, since every flush waits for the disk.
const fs::path& scratchFolder() {
    static const fs::path folder = [] {
        std::error_code error;
        const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm")
                                                                   : fs::temp_directory_path();
        std::string name = (base / "tessaloo-prefs-fuzz-XXXXXX").string();
        if (!::mkdtemp(name.data())) std::abort();
        return fs::path(name);
    }();
    return folder;
}

void emptyFolder(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tess::setLogToStderr(false);
    tess::LogCapture log;
    const fs::path& folder = scratchFolder();
    emptyFolder(folder);
    std::ofstream(folder / tess::SqlitePrefsStore::DATABASE_FILE_NAME, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        const auto store = tess::SqlitePrefsStore::open(folder);
        require(store != nullptr, "a store always opens");
        store->readInt(tess::keys::LEVEL_UNLOCKED, tess::keys::LEVEL_UNLOCKED_DEFAULT);
        store->writeInt(tess::keys::CURRENT_GOLD, 1234);
        store->flush();
    }
    // A store that said it keeps this run in memory has promised nothing more.
    if (log.contains("keeps its changes in memory only")) return 0;
    const auto reopened = tess::SqlitePrefsStore::open(folder);
    require(reopened->readInt(tess::keys::CURRENT_GOLD) == 1234,
            "a flushed value reads back after reopening");
    return 0;
}
