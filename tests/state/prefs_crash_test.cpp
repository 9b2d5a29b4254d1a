// What survives when the game's process dies: a child process plays the game
// and is killed with SIGKILL, then the parent opens what it left behind.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "state/pref_keys.h"
#include "state/prefs_test_support.h"
#include "state/sqlite_prefs_store.h"

namespace tess {
namespace {

using test::ChildProcess;

TEST(PrefsCrashTest, UnflushedWritesAreReadAtOnceButDieWithTheProcess) {
    const test::TempDir dir;
    ChildProcess child([&](ChildProcess& self) {
        auto store = SqlitePrefsStore::open(dir.path());
        store->writeInt(keys::CURRENT_GOLD, 100);
        store->flush();
        store->writeInt(keys::CURRENT_GOLD, 40);
        store->writeInt(keys::BUY_COUNT, 1);
        self.tell(std::to_string(store->readInt(keys::CURRENT_GOLD)) + " " +
                  std::to_string(store->readInt(keys::BUY_COUNT)));
        ChildProcess::waitForKill();
    });
    EXPECT_EQ(child.nextLine(), "40 1");
    child.killNow();

    const auto store = SqlitePrefsStore::open(dir.path());
    EXPECT_EQ(store->readInt(keys::CURRENT_GOLD), 100);
    EXPECT_EQ(store->readInt(keys::BUY_COUNT, keys::BUY_COUNT_DEFAULT), 0);
}

// "first_install" and "currentDayOfYear" are written without a flush of their
// own: they wait for the next flush any component makes.
TEST(PrefsCrashTest, KeysWrittenWithoutTheirOwnFlushAreSavedByTheNextFlush) {
    const test::TempDir dir;
    const auto runUntilKilled = [&](bool anotherComponentFlushes) {
        ChildProcess child([&](ChildProcess& self) {
            auto store = SqlitePrefsStore::open(dir.path());
            store->writeInt(keys::FIRST_INSTALL, 0);
            store->writeInt(keys::CURRENT_DAY_OF_YEAR, 166);
            if (anotherComponentFlushes) {
                store->writeInt(keys::TUT_FINISH, 1);
                store->flush();
            }
            self.tell("written");
            ChildProcess::waitForKill();
        });
        ASSERT_EQ(child.nextLine(), "written");
        child.killNow();
    };

    runUntilKilled(false);
    {
        const auto store = SqlitePrefsStore::open(dir.path());
        EXPECT_EQ(store->readInt(keys::FIRST_INSTALL, keys::FIRST_INSTALL_DEFAULT), 1);
        EXPECT_EQ(store->readInt(keys::CURRENT_DAY_OF_YEAR, keys::CURRENT_DAY_OF_YEAR_DEFAULT), -2);
    }
    runUntilKilled(true);
    const auto store = SqlitePrefsStore::open(dir.path());
    EXPECT_EQ(store->readInt(keys::FIRST_INSTALL, keys::FIRST_INSTALL_DEFAULT), 0);
    EXPECT_EQ(store->readInt(keys::CURRENT_DAY_OF_YEAR, keys::CURRENT_DAY_OF_YEAR_DEFAULT), 166);
    EXPECT_EQ(store->readInt(keys::TUT_FINISH), 1);
}

// A child counts up, flushing and reporting each value; it is killed at a
// random moment, mid-flush as often as not, or even before it has opened the
// file. Every time, the file must be sound and hold at least the last value
// reported flushed, and at most the one whose flush was under way.
TEST(PrefsCrashTest, FlushedValuesSurviveKillsAtRandomMomentsAndTheFileStaysSound) {
    constexpr int KILLS = 8;
    constexpr std::string_view COUNTER = "crash_counter";
    const test::TempDir dir;
    const std::filesystem::path file = dir.path() / SqlitePrefsStore::DATABASE_FILE_NAME;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    LogCapture log;

    int32_t lastFlushed = 0;
    int totalFlushesSeen = 0;
    int commitsNotYetReported = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const int reportsBeforeKill = std::uniform_int_distribution(0, 40)(random);
        const auto extraDelay =
            std::chrono::microseconds(std::uniform_int_distribution(0, 3000)(random));
        ChildProcess child([&](ChildProcess& self) {
            auto store = SqlitePrefsStore::open(dir.path());
            for (int32_t counter = store->readInt(COUNTER) + 1;; ++counter) {
                store->writeInt(COUNTER, counter);
                store->flush();
                self.tell(std::to_string(counter));
            }
        });
        for (int i = 0; i < reportsBeforeKill; ++i) {
            const std::optional<std::string> line = child.nextLine();
            ASSERT_TRUE(line) << "the child stopped by itself";
            lastFlushed = std::stoi(*line);
            ++totalFlushesSeen;
        }
        std::this_thread::sleep_for(extraDelay);
        child.killNow();
        for (const std::string& line : child.remainingLines()) {
            lastFlushed = std::stoi(line);
            ++totalFlushesSeen;
        }

        // A child killed before it created the file leaves nothing to check.
        if (std::filesystem::exists(file)) {
            EXPECT_EQ(test::integrityCheck(file), "ok");
        } else {
            EXPECT_EQ(lastFlushed, 0) << "values were reported flushed, but there is no file";
        }
        const auto store = SqlitePrefsStore::open(dir.path());
        const int32_t saved = store->readInt(COUNTER);
        EXPECT_GE(saved, lastFlushed);
        EXPECT_LE(saved, lastFlushed + 1);
        if (saved == lastFlushed + 1) ++commitsNotYetReported;
        lastFlushed = saved;
    }
    EXPECT_FALSE(log.contains("damaged")) << "the file was never to be set aside";
    EXPECT_EQ(test::fileNames(dir.path()), std::set<std::string>{"prefs.db"});
    ::testing::Test::RecordProperty("kills", KILLS);
    ::testing::Test::RecordProperty("flushes_reported", totalFlushesSeen);
    ::testing::Test::RecordProperty("kills_between_commit_and_report", commitsNotYetReported);
    ::testing::Test::RecordProperty("final_counter", lastFlushed);
}

}  // namespace
}  // namespace tess
