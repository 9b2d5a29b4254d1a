// Launches the real game off-screen, as a player's machine without a display
// would run it, and reads back its screenshots.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class GameLaunch : public ::testing::Test {
  protected:
    GameLaunch()
        : dir_(fs::temp_directory_path() /
               ("tessaloo-launch-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~GameLaunch() override { fs::remove_all(dir_); }

    // Runs the game with these flags (and environment settings before it);
    // returns its exit code and keeps its log.
    int run(const std::string& flags, const std::string& environment = "") {
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                    environment + " '" TESSALOO_GAME_PATH "' --data-dir '" +
                                    (dir_ / "data").string() + "' " + flags + " >'" +
                                    logPath().string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string log() const {
        std::ifstream in(logPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path logPath() const { return dir_ / "log.txt"; }

    fs::path dir_;
};

// Distinct colours in a picture, counted up to a small limit.
size_t colourCount(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    std::set<Uint32> colours;
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < rgba->h && colours.size() < 64; y += 7) {
        const auto* row = reinterpret_cast<const Uint32*>(pixels + y * rgba->pitch);
        for (int x = 0; x < rgba->w; x += 3) colours.insert(row[x]);
    }
    SDL_FreeSurface(rgba);
    return colours.size();
}

TEST_F(GameLaunch, OffScreenRunSavesPortraitScreenshotsAndQuits) {
    const fs::path first = dir_ / "first.png", second = dir_ / "second.png";
    ASSERT_EQ(run("--quit-after 1.5 --seed 3 --screenshot-at 0.2:'" + first.string() +
                  "' --screenshot-at 1.2:'" + second.string() + "'"),
              0)
        << log();
    for (const fs::path& shot : {first, second}) {
        SDL_Surface* image = IMG_Load(shot.c_str());
        ASSERT_NE(image, nullptr) << shot << ": " << IMG_GetError() << "\n" << log();
        EXPECT_GT(image->w, 0);
        EXPECT_EQ(image->w * 16, image->h * 9) << image->w << "x" << image->h;
        EXPECT_GT(colourCount(image), 16u) << shot << " is nearly one colour";
        SDL_FreeSurface(image);
    }
    EXPECT_NE(log().find("first frame drawn"), std::string::npos) << log();
}

TEST_F(GameLaunch, MissingFontsFallBackToDrawnPlaceholders) {
    const fs::path shot = dir_ / "shot.png";
    ASSERT_EQ(
        run("--headless --quit-after 0.3 --screenshot-at 0.1:'" + shot.string() + "'",
            "TESSALOO_EMOJI_FONT=/nonexistent/emoji.ttf TESSALOO_TEXT_FONT=/nonexistent/text.ttf"),
        0)
        << log();
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_NE(log().find("emoji: cannot open /nonexistent/emoji.ttf"), std::string::npos) << log();
    EXPECT_NE(log().find("text: cannot open /nonexistent/text.ttf"), std::string::npos) << log();
}

TEST_F(GameLaunch, BadFlagsAreRefusedWithExitTwo) {
    const std::string cases[] = {
        "--screenshot-at nocolon.png",
        "--screenshot-at -1:shot.png",
        "--screenshot-at 2:",
        "--quit-after 0",
        "--quit-after soon",
        "--level -3",
        "--levels-dir /nonexistent/levels",
        "--tap /UI/All",
        "--tap UI/All/",
        "--autoplay-think -1",
        "--autoplay-think 61",
        "--no-such-flag",
    };
    for (const std::string& flags : cases) {
        EXPECT_EQ(run(flags), 2) << flags << "\n" << log();
        EXPECT_FALSE(log().empty()) << flags << ": no message";
    }
}

// Reads one saved value straight from the game's database file.
std::optional<int> savedValue(const fs::path& database, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// Writes one saved value straight into the game's database file, as a
// previous run would have left it.
bool writeSavedValue(const fs::path& database, const std::string& key, int value) {
    sqlite3* db = nullptr;
    bool written = false;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1,
                               &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(statement, 2, value);
            written = sqlite3_step(statement) == SQLITE_DONE;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return written;
}

// A first launch plays the tutorial: the steady player taps the highlighted
// pairs, the board is cleared, level 1 starts, and the progress is on disk
// once the process has exited.
TEST_F(GameLaunch, TheTutorialPlayedToItsEndStartsLevelOneAndIsSaved) {
    const fs::path during = dir_ / "tutorial.png", after = dir_ / "level1.png";
    ASSERT_EQ(run("--autoplay --seed 5 --quit-after 26 --screenshot-at 3:'" + during.string() +
                  "' --screenshot-at 25.5:'" + after.string() + "'"),
              0)
        << log();
    EXPECT_EQ(savedValue(dir_ / "data" / "prefs.db", "tut_finish"), 1) << log();
    std::ifstream events(dir_ / "data" / "analytics.jsonl");
    std::stringstream text;
    text << events.rdbuf();
    EXPECT_NE(text.str().find("first_complete_play_0"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("first_play_1"), std::string::npos) << text.str();
    EXPECT_TRUE(fs::exists(during));
    EXPECT_TRUE(fs::exists(after));
}

// A returning player, the tutorial behind them, presses Play on the home
// screen and in the level target popup and lets the steady player clear the
// board; the result popup's continue button leads straight into level 2, and
// after level 2 to the level map, which opens level 3's target popup by
// itself. Gold, the best stars and the map's first opening are on disk once
// the process has exited.
TEST_F(GameLaunch, TwoLevelsWonFromTheHomeScreenLeadToTheMapAndLeaveGoldAndStarsSaved) {
    const fs::path database = dir_ / "data" / "prefs.db";
    ASSERT_EQ(run("--quit-after 0.1"), 0) << log();
    ASSERT_TRUE(writeSavedValue(database, "tut_finish", 1));

    const std::string popups = "PopupManager/Popups/";
    const std::string continueButton = popups + "PopupLevelComplete/Victory/Buttons/Continue";
    ASSERT_EQ(run("--autoplay --autoplay-think 0.1 --seed 5 --quit-after 40"
                  " --tap UI/All/Home/Play --tap " +
                  popups + "PopupLevelTarget/Panel/Play --tap " + continueButton + " --tap " +
                  continueButton),
              0)
        << log();

    // The map logs its scroll position as it opens.
    const std::string text = log();
    const size_t firstWin = text.find("showLevelComplete level 1 ");
    ASSERT_NE(firstWin, std::string::npos) << text;
    const size_t secondLevel = text.find("Load level 2 ", firstWin);
    ASSERT_NE(secondLevel, std::string::npos) << text;
    const std::string between = text.substr(firstWin, secondLevel - firstWin);
    EXPECT_EQ(between.find("scrollTo"), std::string::npos) << between;
    EXPECT_EQ(between.find("showLevelTarget"), std::string::npos) << between;
    const size_t secondWin = text.find("showLevelComplete level 2 ", secondLevel);
    ASSERT_NE(secondWin, std::string::npos) << text;
    const size_t map = text.find("scrollTo", secondWin);
    ASSERT_NE(map, std::string::npos) << text;
    const size_t thirdLevel = text.find("Load level 3 ", map);
    ASSERT_NE(thirdLevel, std::string::npos) << text;
    EXPECT_NE(text.find("showLevelTarget", thirdLevel), std::string::npos) << text;

    const std::optional<int> gold = savedValue(database, "current_gold");
    ASSERT_TRUE(gold) << text;
    EXPECT_GT(*gold, 0);
    const std::optional<int> stars = savedValue(database, "star_4_lv_1");
    ASSERT_TRUE(stars) << text;
    EXPECT_GE(*stars, 1);
    EXPECT_LE(*stars, 3);
    EXPECT_EQ(savedValue(database, "StageUnlockShowed0"), 1);
    EXPECT_EQ(savedValue(database, "level_unlocked"), 3);
}

}  // namespace
