/*
 * Exercises the SQLite store of saved integers against a real directory: what is read back after
 * closing, how odd keys and foreign values are treated, and what happens to files that are
 * damaged, linked, read-only or out of room. Most tests write through one store, let it close, and
 * then judge the result through a second store, a plain SQLite connection or the raw bytes. The
 * captured log shows whether a problem was reported, and how often. Tests that need other
 * permissions or a file size limit run the store in a child process, which reports lines for the
 * parent to compare.
 */
#include "state/sqlite_prefs_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/log.h"
#include "state/pref_keys.h"
#include "state/prefs_test_support.h"

namespace tess {
namespace {

namespace fs = std::filesystem;
using test::ChildProcess;

// Passed as the default where a test must tell a missing key from a stored one; no test here
// stores this value.
constexpr int32_t ABSENT = -999;

// Every open() makes a new store on the same directory. When the result is not kept, the store
// closes at the end of that statement, which also saves its changes; several tests rely on this to
// prepare a file in one line.
class SqlitePrefsStoreTest : public ::testing::Test {
  protected:
    std::unique_ptr<SqlitePrefsStore> open() const { return SqlitePrefsStore::open(dir.path()); }
    fs::path file() const { return dir.path() / SqlitePrefsStore::DATABASE_FILE_NAME; }

    const test::TempDir dir;
    LogCapture log;
};

// Covers both kinds of overwriting: 2 then 12 before a single flush, and the largest int32 then 5
// across two flushes. The later value must win each time.
TEST_F(SqlitePrefsStoreTest, FlushedValuesReadBackAfterReopening) {
    {
        const auto store = open();
        EXPECT_EQ(store->readInt(keys::LEVEL_UNLOCKED, keys::LEVEL_UNLOCKED_DEFAULT), 1);
        store->writeInt(keys::LEVEL_UNLOCKED, 2);
        store->writeInt(keys::LEVEL_UNLOCKED, 12);
        store->writeInt(keys::CURRENT_GOLD, std::numeric_limits<int32_t>::max());
        store->writeInt(keys::LAST_DAILY_REWARD_INDEX, std::numeric_limits<int32_t>::min());
        store->writeInt(keys::starMark(11), 3);
        store->flush();
        store->writeInt(keys::CURRENT_GOLD, 5);
        store->flush();
    }
    // The block above has closed the first store, so these values come from the file and not from
    // its memory.
    const auto store = open();
    EXPECT_EQ(store->readInt(keys::LEVEL_UNLOCKED, keys::LEVEL_UNLOCKED_DEFAULT), 12);
    EXPECT_EQ(store->readInt(keys::CURRENT_GOLD), 5);
    EXPECT_EQ(store->readInt(keys::LAST_DAILY_REWARD_INDEX, keys::LAST_DAILY_REWARD_INDEX_DEFAULT),
              std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->readInt(keys::starMark(11)), 3);
    EXPECT_EQ(store->readInt(keys::starMark(12), ABSENT), ABSENT);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(SqlitePrefsStoreTest, ClosingTheStoreSavesWhatWasNotFlushed) {
    // The temporary store is destroyed at the semicolon, and that is what saves the value here.
    open()->writeInt(keys::MUSIC_ENABLE, 0);
    EXPECT_EQ(open()->readInt(keys::MUSIC_ENABLE, keys::MUSIC_ENABLE_DEFAULT), 0);
}

TEST_F(SqlitePrefsStoreTest, TheFileIsKeptInWriteAheadLogMode) {
    // Creates the file and closes it again. Write-ahead logging is recorded in the database file
    // itself, so a separate connection can still see the mode afterwards.
    open()->flush();
    SqliteConnection connection;
    ASSERT_EQ(connection.open(file().string(), SQLITE_OPEN_READONLY), SQLITE_OK);
    SqliteStatement mode;
    ASSERT_EQ(connection.prepare("PRAGMA journal_mode", mode), SQLITE_OK);
    ASSERT_EQ(mode.step(), SQLITE_ROW);
    EXPECT_EQ(mode.columnText(0), "wal");
}

// Keys are bound as values, never written into SQL, and compared byte for byte.
TEST_F(SqlitePrefsStoreTest, KeysWithQuotesAndOddCharactersAreStoredAsTheyAre) {
    // Some keys are here as neighbours. "nul" is what the ten-byte key with a zero inside would
    // become if it were cut at the zero, and "Key" and "key" would merge if case were ignored.
    const std::vector<std::string> oddKeys = {
        "it's",
        "say \"hi\"",
        "'); DROP TABLE prefs; --",
        "\" OR 1=1 --",
        "",
        " spaced key ",
        "semi;colon%_under*",
        "tab\tand\nnewline",
        "\xC3\xBC\x6E\xC3\xAF\x63\xC3\xB8\x64\xC3\xA9",  // "ünïcødé"
        std::string("nul\0inside", 10),
        "nul",
        "Key",
        "key",
        std::string(2000, 'k'),
    };
    {
        const auto store = open();
        for (size_t i = 0; i < oddKeys.size(); ++i) {
            // Stores 1 to 14, a different number for each key, so a value that landed under
            // another key is noticed.
            store->writeInt(oddKeys[i], static_cast<int32_t>(i) + 1);
        }
        store->flush();
    }
    const auto store = open();
    for (size_t i = 0; i < oddKeys.size(); ++i) {
        EXPECT_EQ(store->readInt(oddKeys[i], ABSENT), static_cast<int32_t>(i) + 1) << "key #" << i;
    }
    SqliteConnection connection;
    ASSERT_EQ(connection.open(file().string(), SQLITE_OPEN_READONLY), SQLITE_OK);
    SqliteStatement count;
    ASSERT_EQ(connection.prepare("SELECT count(*) FROM prefs", count), SQLITE_OK);
    ASSERT_EQ(count.step(), SQLITE_ROW);
    // A count of 14 rows shows that no two keys were merged and that no extra row was added.
    EXPECT_EQ(count.columnInt64(0), static_cast<int64_t>(oddKeys.size()));
}

// Someone else may have written the file: what a read gives for each kind of value.
struct StoredValueCase {
    const char* name;
    // An SQL literal with its own quotes where it is text, so the case itself decides which type
    // SQLite stores.
    const char* sqlValue;
    int32_t expectedRead;
    const char* logged;  // a fragment of the log line; empty: nothing logged
};

class StoredValueTest : public SqlitePrefsStoreTest,
                        public ::testing::WithParamInterface<StoredValueCase> {};

TEST_P(StoredValueTest, IsUsedClampedOrIgnoredWithALogLine) {
    const StoredValueCase& c = GetParam();
    // Creates a file with an empty table and closes it, so that the row inserted below is the only
    // one.
    open()->flush();
    const std::string insert =
        std::string("INSERT INTO prefs (key, value) VALUES ('current_gold', ") + c.sqlValue + ")";
    ASSERT_EQ(test::execOn(file(), insert.c_str()), SQLITE_OK);

    const auto store = open();
    EXPECT_EQ(store->readInt(keys::CURRENT_GOLD, ABSENT), c.expectedRead);
    // Looks at the first character: an empty fragment means the value must be read without any log
    // line.
    if (*c.logged) {
        // Exactly one line is expected, and it has to name the key in quotes as well as the
        // fragment. The ASSERT also protects the index used below.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("\"current_gold\""), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
    } else {
        EXPECT_TRUE(log.lines().empty());
    }
}

// An INTEGER column turns '42' into the number 42 on insert, but leaves 'lots', 2.5 and a blob as
// they are, so those three read as the default. Whole numbers outside int32 are clamped to the
// nearer end: 1099511627776 reads as 2147483647, and -2147483649, one below the smallest, reads as
// -2147483648.
INSTANTIATE_TEST_SUITE_P(
    SqlitePrefsStore, StoredValueTest,
    ::testing::Values(StoredValueCase{"InRange", "-42", -42, ""},
                      StoredValueCase{"DigitsAsText", "'42'", 42, ""},
                      StoredValueCase{"AboveInt32", "1099511627776",
                                      std::numeric_limits<int32_t>::max(), "1099511627776"},
                      StoredValueCase{"BelowInt32", "-2147483649",
                                      std::numeric_limits<int32_t>::min(), "-2147483649"},
                      StoredValueCase{"Text", "'lots'", ABSENT, "no integer"},
                      StoredValueCase{"Real", "2.5", ABSENT, "no integer"},
                      StoredValueCase{"Blob", "x'00ff'", ABSENT, "no integer"}),
    [](const auto& info) { return std::string(info.param.name); });

// Files that are not a sound saved state of ours. kept() tells what a person
// looking at the set-aside copy later would want to find in it.
struct DamagedFileCase {
    const char* name;
    // Gets the path where the store will look and must leave the bad file there, with no store
    // open on it.
    std::function<void(const fs::path& file)> make;
    // Called on the original before the store sees it and on the set-aside copy afterwards; the
    // two results must be equal.
    std::function<std::string(const fs::path& file)> kept;
};

// Overwrites bytes in place. Opening with in and out keeps the existing content, so everything
// outside the written range stays. That mode fails when there is no file, and only then does the
// second open create one.
void writeBytes(const fs::path& file, const std::string& bytes, std::streamoff offset = 0) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(file, std::ios::binary | std::ios::out);
    out.seekp(offset);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The seed fixes the bytes, so a case damages its file in the same way on every run.
std::string randomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Reads the main file alone, without any journal beside it. A file that cannot be opened gives an
// empty string.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares the rows of the foreign table and not the bytes of the file. It selects the column
// called name, which that case creates; a failure at any step gives "unreadable".
std::string namesInForeignTable(const fs::path& file) {
    SqliteConnection connection;
    SqliteStatement names;
    if (connection.open(file.string(), SQLITE_OPEN_READONLY) != SQLITE_OK ||
        connection.prepare("SELECT group_concat(name) FROM prefs", names) != SQLITE_OK ||
        names.step() != SQLITE_ROW) {
        return "unreadable";
    }
    return std::string(names.columnText(0));
}

// Stores 600 separate keys, so the file has pages beyond the first for the damage to hit. The
// store closes when the function returns, which saves them all.
void writeManyStarMarks(const fs::path& dataDir) {
    const auto store = SqlitePrefsStore::open(dataDir);
    for (int32_t level = 0; level < 600; ++level) store->writeInt(keys::starMark(level), 3);
}

// The first page of the index that finds keys (pages of 4096 bytes, counted from 1).
int64_t keyIndexRootPage(const fs::path& file) {
    SqliteConnection connection;
    SqliteStatement page;
    // The condition on the page size belongs to the result: with any other size the query gives no
    // row and the function returns 0, because the callers compute offsets from 4096-byte pages.
    if (connection.open(file.string(), SQLITE_OPEN_READONLY) != SQLITE_OK ||
        connection.prepare("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND "
                           "tbl_name = 'prefs' AND (SELECT page_size FROM pragma_page_size) = 4096",
                           page) != SQLITE_OK ||
        page.step() != SQLITE_ROW) {
        return 0;
    }
    return page.columnInt64(0);
}

// Each entry holds the test name, the function that makes the file, and the function that tells
// what must be preserved. An ASSERT inside a maker leaves only that function, but still marks the
// test as failed.
const DamagedFileCase DAMAGED_FILES[] = {
    {"RandomBytes", [](const fs::path& file) { writeBytes(file, randomBytes(8192, 1)); },
     contentOf},
    {"TextFile",
     [](const fs::path& file) { writeBytes(file, "level_unlocked=12\ncurrent_gold=400\n"); },
     contentOf},
    // The stale journal must not be replayed into the fresh file.
    {"RandomBytesWithAJournalBeside",
     [](const fs::path& file) {
         writeBytes(file, randomBytes(4096, 2));
         // SQLite looks for a write-ahead log under the database name with "-wal" added, so this
         // file would be taken for the journal of the one beside it.
         writeBytes(fs::path(file.string() + "-wal"), randomBytes(4096, 3));
     },
     contentOf},
    {"DatabaseOfAnotherShape",
     [](const fs::path& file) {
         ASSERT_EQ(test::execOn(file,
                                "CREATE TABLE prefs (name TEXT);"
                                "INSERT INTO prefs VALUES ('mine'), ('yours')"),
                   SQLITE_OK);
     },
     namesInForeignTable},
    // Every save would be kept as text and read back as nothing.
    {"ValueColumnDeclaredText",
     [](const fs::path& file) {
         ASSERT_EQ(test::execOn(file,
                                "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT "
                                "NOT NULL);"
                                "INSERT INTO prefs VALUES ('tut_finish', '1')"),
                   SQLITE_OK);
     },
     contentOf},
    {"SavedStateWithOverwrittenPages",
     [](const fs::path& file) {
         // The store takes a directory and adds the file name itself, hence the parent path.
         writeManyStarMarks(file.parent_path());
         // Writes 12288 random bytes from offset 8192, which covers the third, fourth and fifth
         // pages. The header on the first page stays intact, so the file still looks like a
         // database.
         writeBytes(file, randomBytes(3 * 4096, 4), 2 * 4096);
     },
     contentOf},
    // An SQLite file of another program is not ours to add a table to.
    {"ForeignDatabase",
     [](const fs::path& file) {
         ASSERT_EQ(test::execOn(file,
                                "CREATE TABLE notes (body TEXT);"
                                "INSERT INTO notes VALUES ('shopping list')"),
                   SQLITE_OK);
     },
     contentOf},
    // Each of these reads well, but would refuse every save.
    {"PrefsWithAnExtraNotNullColumn",
     [](const fs::path& file) {
         // The extra column has no default, so an insert that gives only key and value is refused.
         ASSERT_EQ(test::execOn(file,
                                "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER "
                                "NOT NULL, owner TEXT NOT NULL);"
                                "INSERT INTO prefs VALUES ('current_gold', 40, 'me')"),
                   SQLITE_OK);
     },
     contentOf},
    {"TriggerThatAbortsEveryWrite",
     [](const fs::path& file) {
         // One trigger stops new rows and the other stops changes to existing ones, so neither way
         // of saving gets through.
         ASSERT_EQ(test::execOn(file,
                                "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER "
                                "NOT NULL);"
                                "INSERT INTO prefs VALUES ('current_gold', 40);"
                                "CREATE TRIGGER no_new BEFORE INSERT ON prefs "
                                "BEGIN SELECT RAISE(ABORT, 'no'); END;"
                                "CREATE TRIGGER no_change BEFORE UPDATE ON prefs "
                                "BEGIN SELECT RAISE(ABORT, 'no'); END"),
                   SQLITE_OK);
     },
     contentOf},
    {"CheckThatRefusesEveryValue",
     [](const fs::path& file) {
         // The stored 2000000 satisfies the check, so the file is consistent in itself; a small
         // value such as a level number would be refused.
         ASSERT_EQ(test::execOn(file,
                                "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER "
                                "NOT NULL CHECK (value > 1000000));"
                                "INSERT INTO prefs VALUES ('current_gold', 2000000)"),
                   SQLITE_OK);
     },
     contentOf},
    // A key changed in its row but not in the key index: every value reads,
    // but saving fails for good. Only the full integrity check tells.
    {"KeyChangedInItsRowOnly",
     [](const fs::path& file) {
         // The store closes at the end of this statement, so the bytes read next include the saved
         // row.
         SqlitePrefsStore::open(file.parent_path())->writeInt(keys::CURRENT_GOLD, 400);
         std::string bytes = contentOf(file);
         const size_t row = bytes.find("current_gold");
         ASSERT_NE(row, std::string::npos);
         // The key must occur twice, once in the row and once in the index; with a single copy
         // there would be no mismatch to create.
         ASSERT_NE(bytes.find("current_gold", row + 1), std::string::npos) << "no index entry";
         // Changes one letter in the first copy, turning "current_gold" into "curxent_gold", while
         // the second copy keeps the old spelling.
         writeBytes(file, "x", static_cast<std::streamoff>(row + 3));
     },
     contentOf},
    // Every value still reads, but no write could find its key: only the
    // integrity check at opening tells.
    {"SavedStateWithADamagedKeyIndex",
     [](const fs::path& file) {
         writeManyStarMarks(file.parent_path());
         const int64_t indexPage = keyIndexRootPage(file);
         ASSERT_GT(indexPage, 0);
         // Pages are counted from 1, so page 3, for example, starts at byte 8192. Exactly one page
         // is overwritten.
         writeBytes(file, randomBytes(4096, 5), (indexPage - 1) * 4096);
     },
     contentOf},
};

class DamagedFileTest : public SqlitePrefsStoreTest,
                        public ::testing::WithParamInterface<DamagedFileCase> {};

TEST_P(DamagedFileTest, IsSetAsideAsFoundAndAFreshStoreStarts) {
    GetParam().make(file());
    // Must be taken before the store opens, since opening moves the file away.
    const std::string keptBefore = GetParam().kept(file());

    {
        const auto store = open();
        EXPECT_TRUE(log.contains("is damaged or not a saved state"))
            << testing::PrintToString(log.lines());
        EXPECT_TRUE(log.contains("starting a fresh one"));
        EXPECT_EQ(store->readInt(keys::LEVEL_UNLOCKED, keys::LEVEL_UNLOCKED_DEFAULT), 1);
        // Star mark 0 is among the keys that two of the makers store, so a value here would mean
        // that part of the damaged file had been carried over.
        EXPECT_EQ(store->readInt(keys::starMark(0), ABSENT), ABSENT);
        store->writeInt(keys::LEVEL_UNLOCKED, 3);
        store->flush();
    }

    // The block above has closed the fresh store. While open, it could have a "prefs.db-wal"
    // beside it, which sorts before "prefs.db.damaged-" and would take the first place in this
    // list.
    std::vector<std::string> aside;
    for (const std::string& name : test::fileNames(dir.path())) {
        if (name != "prefs.db") aside.push_back(name);
    }
    ASSERT_FALSE(aside.empty());
    // The names come from a sorted set, so the copy of the main file precedes its companions,
    // whose names continue its own. The expression must match the whole name: eight digits, a dash
    // and six digits.
    EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(prefs\.db\.damaged-\d{8}-\d{6})")))
        << aside[0];
    for (const std::string& name : aside) {
        // rfind with position 0 tests for a prefix; any other file left in the directory fails
        // here.
        EXPECT_EQ(name.rfind(aside[0], 0), 0u) << name << " is no companion of " << aside[0];
    }
    EXPECT_EQ(GetParam().kept(dir.path() / aside[0]), keptBefore);

    // Forgets the lines from the first opening, so that the check below speaks only for the second
    // one.
    log.clear();
    EXPECT_EQ(open()->readInt(keys::LEVEL_UNLOCKED, keys::LEVEL_UNLOCKED_DEFAULT), 3);
    EXPECT_TRUE(log.lines().empty()) << "the fresh file is sound";
    EXPECT_EQ(test::integrityCheck(file()), "ok");
}

INSTANTIATE_TEST_SUITE_P(SqlitePrefsStore, DamagedFileTest, ::testing::ValuesIn(DAMAGED_FILES),
                         [](const auto& info) { return std::string(info.param.name); });

// Both files may be set aside within the same second, where a name made from the time alone would
// be the same for both. The second copy must not replace the first.
TEST_F(SqlitePrefsStoreTest, EachDamagedFileKeepsItsOwnCopy) {
    writeBytes(file(), "first");
    open();
    // Removes the fresh database that the first opening left. writeBytes() keeps what it does not
    // overwrite, so otherwise "second" would only replace the first six bytes of a sound file.
    fs::remove(file());
    writeBytes(file(), "second");
    open();

    std::set<std::string> copies;
    for (const std::string& name : test::fileNames(dir.path())) {
        if (name != "prefs.db") copies.insert(contentOf(dir.path() / name));
    }
    EXPECT_EQ(copies, (std::set<std::string>{"first", "second"}));
}

TEST_F(SqlitePrefsStoreTest, DataDirectoryThatCannotBeCreatedKeepsTheRunInMemory) {
    // An ordinary file stands where a parent directory is needed, so creating "occupied/save"
    // fails for root as well.
    writeBytes(dir.path() / "occupied", "a file where the directory would go");
    const auto store = SqlitePrefsStore::open(dir.path() / "occupied" / "save");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("this run keeps its changes in memory only"));

    store->writeInt(keys::CHEST_COLLECT, 4);
    store->flush();
    EXPECT_EQ(store->readInt(keys::CHEST_COLLECT), 4);
    // Still the single line from opening: the flush adds no second complaint.
    EXPECT_EQ(log.lines().size(), 1u);
}

// Another program changes the file under a running game so that it refuses
// writes: the next flush sets it aside and the fresh file gets every value.
TEST_F(SqlitePrefsStoreTest, AFileThatStartsRefusingWritesIsSetAsideAndEverythingSavedAfresh) {
    {
        const auto store = open();
        store->writeInt(keys::CURRENT_GOLD, 100);
        store->flush();
        // Goes through a second connection while the store is open, so the store has no notice of
        // the trigger until it next writes.
        ASSERT_EQ(test::execOn(file(),
                               "CREATE TRIGGER no_new BEFORE INSERT ON prefs "
                               "BEGIN SELECT RAISE(ABORT, 'no'); END"),
                  SQLITE_OK);
        // A key the file does not have yet, so saving it needs an insert, which is what the
        // trigger refuses.
        store->writeInt(keys::BUY_COUNT, 2);
        store->flush();
        EXPECT_TRUE(log.contains("is damaged or not a saved state"))
            << testing::PrintToString(log.lines());
        // By now the fresh file has taken over, so the store must not go on reporting a failure.
        EXPECT_FALSE(store->savingFails());
    }
    size_t aside = 0;
    for (const std::string& name : test::fileNames(dir.path())) {
        if (name.rfind("prefs.db.damaged-", 0) == 0) ++aside;
    }
    EXPECT_GE(aside, 1u);
    const auto store = open();
    // This value was flushed before the trigger existed and has not changed since, so it is here
    // only if the store wrote out more than its pending changes.
    EXPECT_EQ(store->readInt(keys::CURRENT_GOLD), 100);
    EXPECT_EQ(store->readInt(keys::BUY_COUNT), 2);
}

// A link planted as the save file, or as its journal, is never followed: the
// database it points to stays as it was, and the run keeps to memory.
TEST_F(SqlitePrefsStoreTest, ALinkedSaveFileIsNeitherReadNorWritten) {
    const test::TempDir elsewhere;
    SqlitePrefsStore::open(elsewhere.path())->writeInt(keys::CURRENT_GOLD, 500);
    const fs::path outside = elsewhere.path() / "prefs.db";
    const std::string before = contentOf(outside);
    fs::create_symlink(outside, file());
    {
        const auto store = open();
        // 0 is the default; 500 would mean that the link had been followed.
        EXPECT_EQ(store->readInt(keys::CURRENT_GOLD), 0);
        // Reported straight after opening, before anything has been written.
        EXPECT_TRUE(store->savingFails());
        store->writeInt(keys::CURRENT_GOLD, 7);
        store->flush();
    }
    EXPECT_TRUE(log.contains("is a symbolic link")) << testing::PrintToString(log.lines());
    EXPECT_EQ(contentOf(outside), before);
    // The link itself also stays where it was, neither set aside nor replaced by a new file.
    EXPECT_TRUE(fs::is_symlink(file()));

    // Removes the link and not the file it points to. The second half then leaves the save file
    // missing and plants only its journal.
    fs::remove(file());
    const fs::path outsideLog = elsewhere.path() / "outside-wal";
    std::ofstream(outsideLog) << "kept";
    fs::create_symlink(outsideLog, fs::path(file().string() + "-wal"));
    {
        const auto store = open();
        store->writeInt(keys::CURRENT_GOLD, 9);
        store->flush();
    }
    // Only the target of the link is judged here, not whether the value 9 was saved.
    EXPECT_EQ(contentOf(outsideLog), "kept");
}

// The save file or its directory cannot be written: what was saved still
// reads, this run's changes live in memory, and the file is left alone. The
// child gives up root first, for whom permissions would not hold.
struct UnwritableCase {
    const char* name;
    bool directoryWritable;
};

class UnwritableSaveTest : public SqlitePrefsStoreTest,
                           public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableSaveTest, KeepsTheRunInMemoryAndTheFileUntouched) {
    // The name needs escaping when the file is read without writing.
    const fs::path dataDir = dir.path() / "save #1 ?50%";
    {
        // Closing the store leaves its values in the main file, so the bytes read below are the
        // complete saved state.
        const auto store = SqlitePrefsStore::open(dataDir);
        store->writeInt(keys::CURRENT_GOLD, 250);
        store->flush();
    }
    const fs::path saved = dataDir / SqlitePrefsStore::DATABASE_FILE_NAME;
    const std::string savedContent = contentOf(saved);
    fs::permissions(saved, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Without write permission on the directory, no journal or set-aside copy can be created
    // either. In the other case only the file is read-only.
    if (!GetParam().directoryWritable) {
        fs::permissions(dataDir, fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    } else if (::geteuid() == 0) {
        // 65534 is the user that dropRoot() changes to. A directory made by root would not be
        // writable for that user, and this case needs it to be.
        ASSERT_EQ(::chown(dataDir.c_str(), 65534, 65534), 0);
    }

    // The child is a forked copy, so a check that failed in it would not reach the test runner. It
    // sends its findings as lines, and the parent compares them.
    ChildProcess child([&](ChildProcess& self) {
        if (!test::dropRoot()) {
            self.tell("cannot give up root");
            // Returning ends the child with exit code 0, so the parent finds this single line and
            // skips the test.
            return;
        }
        LogCapture childLog;
        const auto store = SqlitePrefsStore::open(dataDir);
        self.tell("gold " + std::to_string(store->readInt(keys::CURRENT_GOLD)));
        store->writeInt(keys::LEVEL_UNLOCKED, 9);
        store->flush();
        store->writeInt(keys::CURRENT_GOLD, 260);
        // The second flush that cannot save must stay quiet: the parent expects one log line in
        // total.
        store->flush();
        self.tell("level " + std::to_string(store->readInt(keys::LEVEL_UNLOCKED)) + " gold " +
                  std::to_string(store->readInt(keys::CURRENT_GOLD)));
        self.tell("log lines " + std::to_string(childLog.lines().size()) +
                  (childLog.contains("keeps its changes in memory only") ? " in memory" : ""));
    });
    // Reads until the child closes the pipe by ending, so exitCode() afterwards does not wait on a
    // child that is still writing.
    const std::vector<std::string> told = child.remainingLines();
    EXPECT_EQ(child.exitCode(), 0);
    if (told == std::vector<std::string>{"cannot give up root"}) GTEST_SKIP() << told[0];
    EXPECT_EQ(told,
              (std::vector<std::string>{"gold 250", "level 9 gold 260", "log lines 1 in memory"}));

    // No journal, temporary file or set-aside copy may appear, even where the directory would
    // allow it.
    EXPECT_EQ(test::fileNames(dataDir), std::set<std::string>{"prefs.db"});
    EXPECT_EQ(contentOf(saved), savedContent);
}

// An unclean exit leaves the last flushed values in the write-ahead log; a
// later run that may not write must still read them, and change no file.
TEST_F(SqlitePrefsStoreTest, AReadOnlyFolderShowsWhatAnUncleanExitLeftInTheLog) {
    const fs::path dataDir = dir.path() / "save";
    // Closed properly, so 6 is in the main file. The child then flushes 11 and is killed before it
    // can close; a reader that ignored the log would show 6.
    SqlitePrefsStore::open(dataDir)->writeInt(keys::LEVEL_UNLOCKED, 6);
    ChildProcess writer([&](ChildProcess& self) {
        const auto store = SqlitePrefsStore::open(dataDir);
        store->writeInt(keys::LEVEL_UNLOCKED, 11);
        store->flush();
        self.tell("flushed");
        ChildProcess::waitForKill();
    });
    ASSERT_EQ(writer.nextLine(), "flushed");
    writer.killNow();
    // Without the log the rest of the test would prove nothing, so its absence ends the test here.
    ASSERT_TRUE(fs::exists(dataDir / "prefs.db-wal"));

    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    std::map<std::string, std::string> before;
    for (const std::string& name : test::fileNames(dataDir)) {
        // The content is recorded for every file, the log included, before the second store opens
        // them.
        before[name] = contentOf(dataDir / name);
        fs::permissions(dataDir / name, readOnly);
    }
    // The execute permission on a directory is needed to reach the files in it; without it they
    // could not even be read.
    fs::permissions(dataDir, readOnly | fs::perms::owner_exec | fs::perms::group_exec |
                                 fs::perms::others_exec);

    ChildProcess reader([&](ChildProcess& self) {
        if (!test::dropRoot()) {
            self.tell("cannot give up root");
            return;
        }
        LogCapture childLog;
        const auto store = SqlitePrefsStore::open(dataDir);
        // Three results can be told apart: 11 from the log, 6 from the main file alone, and -999
        // if nothing could be read.
        self.tell("level " + std::to_string(store->readInt(keys::LEVEL_UNLOCKED, ABSENT)));
    });
    const std::vector<std::string> told = reader.remainingLines();
    EXPECT_EQ(reader.exitCode(), 0);
    if (told == std::vector<std::string>{"cannot give up root"}) GTEST_SKIP() << told[0];
    EXPECT_EQ(told, std::vector<std::string>{"level 11"});
    for (const auto& [name, content] : before) EXPECT_EQ(contentOf(dataDir / name), content) << name;
    // An equal count means that the reader left no additional file behind.
    EXPECT_EQ(test::fileNames(dataDir).size(), before.size());
}

INSTANTIATE_TEST_SUITE_P(SqlitePrefsStore, UnwritableSaveTest,
                         ::testing::Values(UnwritableCase{"ReadOnlyDirectoryAndFile", false},
                                           UnwritableCase{"ReadOnlyFile", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file size limit of zero makes every write that grows a file fail, as a
// full disk does. The child dies before its store could flush on closing.
TEST_F(SqlitePrefsStoreTest, FullDiskKeepsChangesInMemoryAndSavesThemOnceThereIsRoom) {
    // The size limit and the ignored signal apply to a whole process, so they are confined to a
    // child and cannot disturb other tests.
    ChildProcess child([&](ChildProcess& self) {
        LogCapture childLog;
        const auto store = open();
        store->writeInt(keys::CURRENT_GOLD, 100);
        // Puts 100 in the file before the limit, so the parent can tell an old value from a later
        // one.
        store->flush();

        ::signal(SIGXFSZ, SIG_IGN);
        rlimit roomy{};
        ::getrlimit(RLIMIT_FSIZE, &roomy);
        rlimit full = roomy;
        // With SIGXFSZ ignored, a write over the limit returns an error and does not end the
        // process. Only the soft limit is lowered: a process without privileges could not raise
        // the hard limit again, and the disk would stay full.
        full.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &full);
        store->writeInt(keys::CURRENT_GOLD, 130);
        store->flush();
        store->writeInt(keys::BUY_COUNT, 1);
        store->flush();
        // The limit applies to regular files and not to the pipe, so the child can still report.
        self.tell("gold " + std::to_string(store->readInt(keys::CURRENT_GOLD)) + " bought " +
                  std::to_string(store->readInt(keys::BUY_COUNT)));
        // Two flushes have failed by now, but the trouble is to be logged once.
        self.tell("log lines " + std::to_string(childLog.lines().size()) +
                  (childLog.contains("changes are kept in memory") ? " kept in memory" : ""));
        self.tell(store->savingFails() ? "told failing" : "told saving");

        ::setrlimit(RLIMIT_FSIZE, &roomy);
        store->writeInt(keys::CHEST_COLLECT, 3);
        // Writes the new key together with the two changes that could not be saved before.
        store->flush();
        self.tell(childLog.contains("works again") ? "works again" : "still failing");
        self.tell(store->savingFails() ? "told failing" : "told saving");
        ChildProcess::waitForKill();
    });
    EXPECT_EQ(child.nextLine(), "gold 130 bought 1");
    EXPECT_EQ(child.nextLine(), "log lines 1 kept in memory");
    EXPECT_EQ(child.nextLine(), "told failing");
    EXPECT_EQ(child.nextLine(), "works again");
    EXPECT_EQ(child.nextLine(), "told saving");
    child.killNow();

    const auto store = open();
    // 100 here would mean that the change made while the disk was full had been lost, although
    // saving worked again later.
    EXPECT_EQ(store->readInt(keys::CURRENT_GOLD), 130);
    EXPECT_EQ(store->readInt(keys::BUY_COUNT), 1);
    EXPECT_EQ(store->readInt(keys::CHEST_COLLECT), 3);
}

}  // namespace
}  // namespace tess
