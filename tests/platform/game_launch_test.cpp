// Launches the real game off-screen, as a player's machine without a display
// would run it, and reads back its screenshots.
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "economy/play_config.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

class GameLaunch : public ::testing::Test {
  protected:
    GameLaunch() : dir_(scratch_.path()) {}

    // Runs the game with these flags (and environment settings before it);
    // returns its exit code and keeps what it printed, every log line unless
    // the terminal is to stay as quiet as a player's.
    int run(const std::string& flags, const std::string& environment = "", bool verbose = true) {
        const std::string command =
            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + environment +
            " '" TESSALOO_GAME_PATH "' --data-dir '" + (dir_ / "data").string() + "' " +
            (verbose ? "--verbose " : "") + flags + " >'" + logPath().string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Runs the game as a machine with no display would: no driver asked for
    // (environment settings after the defaults override them).
    int runWithoutDisplay(const std::string& flags, const std::string& environment = "") {
        const std::string command =
            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "
            "SDL_AUDIODRIVER=dummy " +
            environment + " '" TESSALOO_GAME_PATH "' --data-dir '" + (dir_ / "data").string() +
            "' " + flags + " >'" + logPath().string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string log() const { return readFile(logPath()); }
    fs::path logPath() const { return dir_ / "log.txt"; }
    static std::string readFile(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    tess::test::TempDir scratch_{"tessaloo-launch"};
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
                      "' --screenshot-at 1.2:'" + second.string() + "'",
                  "", false),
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
    // The terminal holds what the run was asked for; the data folder's log holds every line.
    const std::string terminal = log();
    EXPECT_NE(terminal.find("screenshot: " + first.string()), std::string::npos) << terminal;
    EXPECT_EQ(terminal.find("onNewTurn"), std::string::npos) << terminal;
    EXPECT_EQ(terminal.find("first frame drawn"), std::string::npos) << terminal;
    const fs::path logFile = dir_ / "data" / "tessaloo.log";
    const std::string firstRunLog = readFile(logFile);
    EXPECT_NE(firstRunLog.find("first frame drawn"), std::string::npos) << firstRunLog;
    EXPECT_NE(firstRunLog.find("onNewTurn 0"), std::string::npos) << firstRunLog;

    // The next run keeps this one's log beside its own; --verbose prints everything.
    ASSERT_EQ(run("--headless --quit-after 0.1"), 0) << log();
    EXPECT_NE(log().find("first frame drawn"), std::string::npos) << log();
    EXPECT_EQ(readFile(dir_ / "data" / "tessaloo.log.previous"), firstRunLog);
    EXPECT_NE(readFile(logFile).find("first frame drawn"), std::string::npos);
}

// Every line of the log file says when it was logged, on the wall clock in
// UTC and on the game clock; the terminal's lines are as they were said.
TEST_F(GameLaunch, EveryLogFileLineCarriesTheWallAndGameTimes) {
    const std::time_t before = std::time(nullptr);
    ASSERT_EQ(run("--headless --quit-after 2"), 0) << log();
    const std::time_t after = std::time(nullptr);
    const std::regex stamped(
        R"(^(\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)\.\d{3}Z t=(\d+\.\d{3}) (.*)$)");
    std::istringstream lines(readFile(dir_ / "data" / "tessaloo.log"));
    std::string line;
    int count = 0;
    double lastGameTime = 0;
    double firstFrameAt = -1;
    while (std::getline(lines, line)) {
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(line, parts, stamped)) << line;
        std::tm utc{};
        utc.tm_year = std::stoi(parts[1]) - 1900;
        utc.tm_mon = std::stoi(parts[2]) - 1;
        utc.tm_mday = std::stoi(parts[3]);
        utc.tm_hour = std::stoi(parts[4]);
        utc.tm_min = std::stoi(parts[5]);
        utc.tm_sec = std::stoi(parts[6]);
        const std::time_t at = ::timegm(&utc);
        EXPECT_GE(at, before) << line;
        EXPECT_LE(at, after) << line;
        const double gameTime = std::stod(parts[7]);
        EXPECT_GE(gameTime, lastGameTime) << line;
        EXPECT_LE(gameTime, 2.01) << line;
        lastGameTime = gameTime;
        if (parts[8].str().find("first frame drawn") != std::string::npos) firstFrameAt = gameTime;
        ++count;
    }
    EXPECT_GT(count, 10);
    EXPECT_GE(firstFrameAt, 0) << "no first frame in the log";
    EXPECT_GT(lastGameTime, 1.9) << "the game clock never reached the run's end";

    const std::string terminal = log();
    EXPECT_NE(terminal.find("first frame drawn"), std::string::npos) << terminal;
    EXPECT_FALSE(std::regex_search(terminal, std::regex(R"(\d\d\.\d{3}Z t=)"))) << terminal;
}

// The source folder's assets hold no baked atlas: the animals go to the font, then to tokens.
TEST_F(GameLaunch, MissingAtlasAndFontsFallBackToDrawnPlaceholders) {
    const fs::path shot = dir_ / "shot.png";
    ASSERT_EQ(
        run("--headless --quit-after 0.3 --assets-dir '" TESSALOO_ASSETS_DIR
            "' --screenshot-at 0.1:'" +
                shot.string() + "'",
            "TESSALOO_EMOJI_FONT=/nonexistent/emoji.ttf TESSALOO_TEXT_FONT=/nonexistent/text.ttf"),
        0)
        << log();
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_NE(log().find("emoji: cannot open " TESSALOO_ASSETS_DIR
                         "/art/animals.atlas, rendering the animals from the emoji font"),
              std::string::npos)
        << log();
    EXPECT_NE(log().find("emoji: cannot open /nonexistent/emoji.ttf"), std::string::npos) << log();
    EXPECT_NE(log().find("text: cannot open /nonexistent/text.ttf"), std::string::npos) << log();
    EXPECT_NE(log().find("drawing placeholder bars for texts"), std::string::npos) << log();
}

TEST_F(GameLaunch, AMissingTextFontIsReplacedByTheBakedGlyphs) {
    const fs::path shot = dir_ / "shot.png";
    ASSERT_EQ(run("--headless --quit-after 0.3 --screenshot-at 0.1:'" + shot.string() + "'",
                  "TESSALOO_TEXT_FONT=/nonexistent/text.ttf"),
              0)
        << log();
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_NE(log().find("text: cannot open /nonexistent/text.ttf"), std::string::npos) << log();
    EXPECT_NE(log().find("/art/text.glyphs"), std::string::npos) << log();
    EXPECT_EQ(log().find("placeholder bars"), std::string::npos) << log();
}

TEST_F(GameLaunch, BadFlagsAreRefusedWithExitTwo) {
    const std::string cases[] = {
        "--screenshot-at nocolon.png",
        "--screenshot-at -1:shot.png",
        "--screenshot-at 2:",
        "--quit-after 0",
        "--quit-after soon",
        "--level -3",
        "--level 101",
        "--seed -1",
        "--seed 18446744073709551616",
        "--levels-dir /nonexistent/levels",
        "--assets-dir /nonexistent/assets",
        "--assets-dir /tmp",
        "--tap /UI/All",
        "--tap UI/All/",
        "--autoplay-think -1",
        "--autoplay-think 61",
        "--autoplay-think nan",
        "--data-dir ''",
        "--ads admob",
        "--ad-fill 1.5",
        "--ad-latency -1",
        "--ad-video-seconds 0",
        "--ad-native-unit ca-app-pub-1/2",
        // A range check alone lets "nan" through: it compares false with both ends.
        "--ad-fill nan",
        "--ad-latency nan",
        "--ad-video-seconds nan",
        "--remote-fetch-seconds nan",
        "--background-at nan",
        "--foreground-at -nan",
        "--no-such-flag",
    };
    for (const std::string& flags : cases) {
        EXPECT_EQ(run(flags), 2) << flags << "\n" << log();
        EXPECT_FALSE(log().empty()) << flags << ": no message";
    }
}

// A run that could not do what it was asked says so: a screenshot it could not
// write fails the run, and a tap whose object never showed is named.
TEST_F(GameLaunch, AScreenshotThatCannotBeWrittenFailsTheRunAndATapNeverMadeIsNamed) {
    const fs::path unwritable = dir_ / "no-such-folder" / "shot.png";
    EXPECT_EQ(run("--headless --quit-after 1 --screenshot-at 0.5:" + unwritable.string()), 1)
        << log();
    EXPECT_NE(log().find("cannot write " + unwritable.string()), std::string::npos) << log();

    EXPECT_EQ(run("--headless --quit-after 1 --tap No/Such/Object --tap UI/All/Home/Play"), 0)
        << log();
    EXPECT_NE(log().find("--tap No/Such/Object: never shown, so it and the 1 taps after it"),
              std::string::npos)
        << log();
}

// Two games on one saved state would each write their stale values over the
// other's: a second one says so and leaves, and the folder is free again once
// the first has gone, even killed.
TEST_F(GameLaunch, ASecondGameOnTheSameDataFolderSaysSoAndLeaves) {
    const fs::path data = dir_ / "data";
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // Gone with this test even when it dies; its own end lies far beyond the
        // test, however slowly the test runs.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        const std::string dataFlag = data.string();
        ::execl(TESSALOO_GAME_PATH, TESSALOO_GAME_PATH, "--data-dir", dataFlag.c_str(),
                "--quit-after", "1000000", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // A game opens its log only once it holds the lock. Trying the lock from
    // here instead would, for that moment, turn the first game away. Waited for
    // as long as the first game runs, however long its start takes.
    bool firstHolds = false;
    bool firstEnded = false;
    int status = 0;
    while (!firstHolds && !firstEnded) {
        firstHolds = fs::exists(data / "tessaloo.log");
        firstEnded = ::waitpid(first, &status, WNOHANG) == first;
        if (!firstHolds && !firstEnded) ::usleep(20'000);
    }
    ASSERT_TRUE(firstHolds) << "the first game ended without locking " << data;
    EXPECT_EQ(run("--quit-after 0.1"), 2) << log();
    EXPECT_EQ(log(),
              "tessaloo: another game is running on the data folder " + data.string() + "\n");

    if (!firstEnded) {
        ::kill(first, SIGKILL);
        ::waitpid(first, &status, 0);
    }
    EXPECT_TRUE(!firstEnded && WIFSIGNALED(status)) << "the first game ended before it was killed";
    EXPECT_EQ(run("--quit-after 0.1"), 0) << log();
}

// A lock file that cannot be opened: the game runs, and its log, which opens
// only after the lock was tried, says so first.
TEST_F(GameLaunch, ADataFolderThatCannotBeLockedIsNamedInTheLog) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data / "game.lock");
    EXPECT_EQ(run("--quit-after 0.1", "", false), 0) << log();
    const std::string logged = readFile(data / "tessaloo.log");
    // Its first line, after the times it was said at.
    std::smatch first;
    ASSERT_TRUE(std::regex_search(logged, first, std::regex(R"(^(\S+) (\S+) (.*)\n)"))) << logged;
    EXPECT_EQ(first[3].str().rfind("data: cannot open " + (data / "game.lock").string(), 0), 0u)
        << logged;
    EXPECT_NE(logged.find("running without the one-game lock"), std::string::npos) << logged;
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

size_t occurrences(const std::string& text, const std::string& word) {
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// A plain launch with no display plays the tutorial off-screen with the
// autoplayer, once: a second start would be reported as a replay. Only the
// first frame and the final board are drawn.
TEST_F(GameLaunch, WithoutADisplayTheTutorialIsPlayedOnceAndOnlyTheFinalBoardIsDrawn) {
    ASSERT_EQ(runWithoutDisplay("--seed 5"), 0) << log();
    const std::string text = log();
    EXPECT_NE(text.find("No display found"), std::string::npos) << text;
    EXPECT_NE(text.find("Level 0: won"), std::string::npos) << text;
    std::ifstream in(dir_ / "data" / "analytics.jsonl");
    std::stringstream events;
    events << in.rdbuf();
    EXPECT_EQ(occurrences(events.str(), "first_play_0"), 1u) << events.str();
    EXPECT_EQ(occurrences(events.str(), "re_play_0"), 0u) << events.str();
    const std::string fullLog = readFile(dir_ / "data" / "tessaloo.log");
    EXPECT_NE(fullLog.find(", 2 drawn"), std::string::npos) << fullLog;
    SDL_Surface* board = IMG_Load((dir_ / "data" / "last-board.png").c_str());
    ASSERT_NE(board, nullptr) << IMG_GetError() << "\n" << text;
    EXPECT_EQ(board->w * 16, board->h * 9);
    EXPECT_GT(colourCount(board), 16u);
    SDL_FreeSurface(board);
}

// The libraries' chatter (the display probe without a runtime folder, a sound
// device that is not there) goes to the log; the terminal gets the no-display notice and the
// outcome, and nothing else.
TEST_F(GameLaunch, WithoutADisplayTheTerminalShowsTheNoticeAndTheOutcomeOnly) {
    ASSERT_EQ(
        runWithoutDisplay("--seed 5", "SDL_AUDIODRIVER=alsa AUDIODEV=tessaloo-no-such-device"), 0)
        << log();
    std::vector<std::string> lines;
    std::istringstream terminal(log());
    for (std::string line; std::getline(terminal, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u) << log();
    EXPECT_EQ(lines[0],
              "No display found: playing your next level off-screen with the autoplayer.");
    std::smatch outcome;
    ASSERT_TRUE(std::regex_match(
        lines[1], outcome,
        std::regex(
            R"(Level 0: won after \d+ s of play \([\d.]+ s on the board\), \d+ stars \(mark \d\)\. Final board: (.*))")))
        << lines[1];
    EXPECT_EQ(outcome[1], (dir_ / "data" / "last-board.png").string());
    const std::string fullLog = readFile(dir_ / "data" / "tessaloo.log");
    // A line of ALSA's own, after the times it was logged at.
    EXPECT_TRUE(std::regex_search(fullLog, std::regex(R"((^|\n)\S+ t=[0-9.]+ alsa: )")))
        << fullLog;
    EXPECT_NE(fullLog.find("sound off: no audio device"), std::string::npos) << fullLog;
}

// A level the no-display run cannot load ends it a second after the loading
// screen, names the level and fails, rather than idling out the run's 900 s
// as "playing".
TEST_F(GameLaunch, WithoutADisplayALevelThatCannotBeLoadedEndsTheRunAndFails) {
    const fs::path levels = dir_ / "levels";
    fs::create_directories(levels / "LevelString");
    EXPECT_EQ(runWithoutDisplay("--seed 5 --levels-dir '" + levels.string() + "'"), 1) << log();
    const std::string text = log();
    EXPECT_NE(text.find("Level 0 cannot be loaded (the reason is in " +
                        (dir_ / "data" / "tessaloo.log").string() + ")"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("playing after"), std::string::npos) << text;
    const std::string fullLog = readFile(dir_ / "data" / "tessaloo.log");
    EXPECT_NE(fullLog.find("Load failed LevelString/Level_0: no such resource"), std::string::npos)
        << fullLog;
    std::smatch frames;
    ASSERT_TRUE(std::regex_search(fullLog, frames, std::regex(R"((\d+) frames in)"))) << fullLog;
    EXPECT_LT(std::stoi(frames[1]), 5 * 120) << "stepped on for more than 5 s of game time";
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
    // No ads: a returning player's launch would open with an app-open ad.
    ASSERT_EQ(run("--ads none --autoplay --autoplay-think 0.1 --seed 5 --quit-after 40"
                  " --tap UI/All/Home/Play --tap " +
                  popups + "PopupLevelTarget/Panel/Play --tap " + continueButton + " --tap " +
                  continueButton),
              0)
        << log();

    // The map logs its scroll position as it opens, in the full log.
    const std::string text = readFile(dir_ / "data" / "tessaloo.log");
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

// ---- House ads in the real game ----

class HouseAdsLaunch : public GameLaunch {
  protected:
    // A returning player: the tutorial and the first launch behind them.
    void makeReturningPlayer() {
        ASSERT_EQ(run("--ads none --quit-after 0.1"), 0) << log();
        ASSERT_TRUE(writeSavedValue(database(), "tut_finish", 1));
        ASSERT_TRUE(writeSavedValue(database(), "first_install", 0));
    }
    fs::path database() const { return dir_ / "data" / "prefs.db"; }
    // Ads allowed, every format on AdMob but the app-open ad, which would
    // cover the screens the run taps through. The run's first tap waits for
    // the banner, so the rest come after the ads are set up however long the
    // start-up chain takes: its remote configuration is read on another
    // thread while an off-screen run steps thousands of frames a second, so
    // the runs are given game time to spare.
    std::string adFlags() const {
        const fs::path config = dir_ / "remote.json";
        std::ofstream(config) << R"({"banner_type": "1", "inter_type": "1", "reward_type": "1"})";
        return " --consent allow --remote-config '" + config.string() + "' --tap HouseAds/Banner";
    }
    static std::string closeAd() { return " --tap HouseAds/Card/Panel/Close"; }
    int playFreeGold(const std::string& afterVideo) {
        return run("--seed 3 --quit-after 300" + adFlags() +
                   " --tap UI/All/Home/FreeGold --tap "
                   "PopupManager/Popups/PopupFreeGold/Panel/Video" +
                   afterVideo);
    }
};

TEST_F(HouseAdsLaunch, AFreeGoldVideoWatchedToItsEndAddsAHundredGold) {
    makeReturningPlayer();
    ASSERT_EQ(playFreeGold(""), 0) << log();
    EXPECT_EQ(savedValue(database(), "current_gold").value_or(0), 100) << log();
    EXPECT_EQ(savedValue(database(), "reward_showed"), 1);
}

TEST_F(HouseAdsLaunch, AFreeGoldVideoClosedEarlyAddsNothing) {
    makeReturningPlayer();
    ASSERT_EQ(playFreeGold(closeAd()), 0) << log();
    EXPECT_EQ(savedValue(database(), "current_gold").value_or(0), 0) << log();
    EXPECT_EQ(savedValue(database(), "reward_showed"), 1) << "the video did start";
}

// Level 5 asks for no confirmation: the double-gold button starts the video.
// The level starts from the home screen once the ads are set up, since the
// result popup offers the video only when one is ready.
TEST_F(HouseAdsLaunch, AWonLevelFiveWithFullFillPaysDoubleGold) {
    makeReturningPlayer();
    ASSERT_TRUE(writeSavedValue(database(), "level_unlocked", 5));
    ASSERT_EQ(
        run("--seed 5 --autoplay --autoplay-think 0.1 --ad-fill 1 --quit-after 300" + adFlags() +
            " --tap UI/All/Home/Play --tap PopupManager/Popups/PopupLevelTarget/Panel/Play"
            " --tap PopupManager/Popups/PopupLevelComplete/Victory/Buttons/ClaimX2"),
        0)
        << log();
    const std::string text = log();
    const std::string marker = "showLevelComplete level 5 ";
    const size_t win = text.find(marker);
    ASSERT_NE(win, std::string::npos) << text;
    const size_t count = text.find("starCount ", win);
    ASSERT_NE(count, std::string::npos) << text;
    const int starCount = std::stoi(text.substr(count + 10));
    const int plain = tess::PlayConfig::star2Gold(starCount);
    ASSERT_GT(plain, 0) << text;
    EXPECT_EQ(savedValue(database(), "current_gold").value_or(0), 2 * plain) << text;
}

// A returning player whose daily reward is due claims day 1, and on the next
// launch spins the wheel for free; the gold of both and the spin's time stamp
// are on disk once each process has exited.
TEST_F(GameLaunch, AReturningPlayerClaimsTheDailyRewardThenSpinsForFreeAndBothAreSaved) {
    const fs::path database = dir_ / "data" / "prefs.db";
    ASSERT_EQ(run("--ads none --quit-after 0.1"), 0) << log();
    ASSERT_TRUE(writeSavedValue(database, "tut_finish", 1));
    // A check point long past: the reward is due, and it is the cycle's first day.
    ASSERT_TRUE(writeSavedValue(database, "lastDailyReward", 1));
    ASSERT_EQ(run("--ads none --quit-after 6 --tap PopupManager/Popups/PopupDaily/Panel/Claim"), 0)
        << log();
    EXPECT_EQ(savedValue(database, "current_gold"), 50) << log();
    EXPECT_EQ(savedValue(database, "lastDailyRewardIndex"), 0);

    const auto spunAfter = static_cast<int>(std::time(nullptr));
    ASSERT_EQ(run("--ads none --seed 3 --quit-after 24 --tap UI/All/Home/Spin"
                  " --tap PopupManager/Popups/PopupSpin/Panel/PlayFree"),
              0)
        << log();
    const std::string text = log();
    EXPECT_EQ(text.find("checkDailyReward day"), std::string::npos) << "not due again";
    std::smatch stop;
    ASSERT_TRUE(std::regex_search(text, stop, std::regex("spin stop sector ([0-7]) gold ([0-9]+)")))
        << text;
    const int values[] = {20, 40, 20, 50, 100, 20, 40, 10};
    const int gold = std::stoi(stop[2]);
    EXPECT_EQ(gold, values[std::stoi(stop[1])]);
    EXPECT_EQ(savedValue(database, "current_gold"), 50 + gold) << text;
    const std::optional<int> spunAt = savedValue(database, "lastFreeSpin");
    ASSERT_TRUE(spunAt);
    EXPECT_GE(*spunAt, spunAfter);
    EXPECT_LE(*spunAt, static_cast<int>(std::time(nullptr)));
}

// ---- Consent and reminders in the real game ----

std::string fileText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A first launch asks; the player refuses on the form. The next launch, a
// returning player asking for a video, is not asked again and gets no ad.
TEST_F(GameLaunch, ARefusalOnTheConsentFormLeavesARunWithoutAdsAndIsNotAskedAgain) {
    ASSERT_EQ(run("--seed 2 --quit-after 4 --consent ask"
                  " --tap PopupManager/Popups/PopupConsent/Panel/Refuse"),
              0)
        << log();
    EXPECT_NE(log().find("abc consent form shown"), std::string::npos) << log();
    EXPECT_NE(log().find("abc consent refuses ads"), std::string::npos) << log();
    const fs::path database = dir_ / "data" / "prefs.db";
    ASSERT_TRUE(writeSavedValue(database, "tut_finish", 1));

    ASSERT_EQ(run("--seed 2 --quit-after 6 --consent ask --tap UI/All/Home/FreeGold"
                  " --tap PopupManager/Popups/PopupFreeGold/Panel/Video"),
              0)
        << log();
    const std::string text = log();
    EXPECT_EQ(text.find("consent form shown"), std::string::npos) << text;
    EXPECT_NE(text.find("abc consent does not allow ads: reward_type stays off"), std::string::npos)
        << text;
    EXPECT_NE(text.find("banner null False -1"), std::string::npos) << text;
    for (const char* adWork : {"Loading banner ad", "Loading the app open ad", "loaded an ad",
                               "house:", "Load ad native"}) {
        EXPECT_EQ(text.find(adWork), std::string::npos) << adWork << "\n" << text;
    }
    const std::string analytics = fileText(dir_ / "data" / "analytics.jsonl");
    EXPECT_NE(analytics.find("\"h_ads_reward_call\""), std::string::npos) << analytics;
    EXPECT_EQ(analytics.find("\"h_ads_reward_show\""), std::string::npos) << analytics;
    EXPECT_EQ(savedValue(database, "current_gold").value_or(0), 0);
}

TEST_F(GameLaunch, GoingToTheBackgroundLeavesTheReminderScheduleForTheTool) {
    ASSERT_EQ(run("--seed 4 --quit-after 3 --background-at 2"), 0) << log();
    const std::string schedule = fileText(dir_ / "data" / "notifications.json");
    const tess::test::ToolRun printed = tess::test::runTool(
        "'" TESSALOO_CLI_PATH "' notifications '" + (dir_ / "data").string() + "'",
        dir_ / "cli-stderr.txt");
    ASSERT_EQ(printed.exitCode, 0) << tess::test::readText(dir_ / "cli-stderr.txt");
    EXPECT_EQ(printed.out, schedule);
    EXPECT_EQ(occurrences(printed.out, "\"title\":\"Tessaloo\""), 22u) << printed.out;
    EXPECT_EQ(occurrences(printed.out, "\"data\":\"at "), 22u) << printed.out;

    // Coming back cancels them all.
    ASSERT_EQ(run("--seed 4 --quit-after 3 --background-at 1 --foreground-at 2"), 0) << log();
    EXPECT_EQ(fileText(dir_ / "data" / "notifications.json"), "[]\n");
}

// ---- What a hostile data folder can hold ----

// A data folder that is a link, a dangling link or a file: one line on the
// terminal names it, the run plays on in memory, and nothing is written
// where the link points.
TEST_F(GameLaunch, AnUnfitDataFolderIsNamedOnceAndNothingIsWrittenThere) {
    const fs::path data = dir_ / "data";
    const fs::path target = dir_ / "elsewhere";
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* problem;
    };
    const Case cases[] = {
        {"link",
         [&] {
             fs::create_directory(target);
             fs::create_symlink(target, data);
         },
         "is a symbolic link"},
        {"dangling link", [&] { fs::create_symlink(target, data); }, "is a symbolic link"},
        {"file", [&] { std::ofstream(data) << "a file"; }, "is not a folder"},
    };
    for (const Case& c : cases) {
        fs::remove_all(target);
        fs::remove(data);
        c.make();
        EXPECT_EQ(run("--headless --quit-after 1", "", false), 0) << c.name << log();
        const std::string printed = log();
        EXPECT_EQ(occurrences(printed, "\n"), 1u) << c.name << printed;
        EXPECT_NE(printed.find("data: " + data.string() + " " + c.problem), std::string::npos)
            << c.name << printed;
        EXPECT_TRUE(!fs::exists(target) || fs::is_empty(target)) << c.name;
    }
}

// Links planted under the names of the game's files point outside the
// folder: a whole run, with reminders scheduled, leaves every outside file as
// it was and creates none where a link dangles.
TEST_F(GameLaunch, LinksPlantedInTheDataFolderAreNeverWrittenThrough) {
    const fs::path data = dir_ / "data";
    const fs::path outside = dir_ / "outside";
    fs::create_directories(data);
    fs::create_directories(outside);
    for (const char* name : {"tessaloo.log", "analytics.jsonl", "notifications.json.tmp"}) {
        std::ofstream(outside / name) << "kept\n";
        fs::create_symlink(outside / name, data / name);
    }
    fs::create_symlink(outside / "lock-made", data / "game.lock");
    fs::create_symlink(outside / "prefs-made", data / "prefs.db");
    EXPECT_EQ(run("--seed 4 --quit-after 3 --background-at 2"), 0) << log();
    for (const char* name : {"tessaloo.log", "analytics.jsonl", "notifications.json.tmp"}) {
        EXPECT_EQ(fileText(outside / name), "kept\n") << name;
    }
    EXPECT_FALSE(fs::exists(outside / "lock-made"));
    EXPECT_FALSE(fs::exists(outside / "prefs-made"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "notifications.json")));
}

// Configuration and level files that are a FIFO, a device or too large are
// refused with their reason; the run neither waits on them nor grows.
TEST_F(GameLaunch, AFifoOrDeviceAsConfigurationOrLevelIsRefusedAndTheRunEnds) {
    const fs::path levels = dir_ / "levels";
    fs::create_directories(levels / "LevelString");
    ASSERT_EQ(::mkfifo((levels / "LevelString" / "Level_0.txt").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", levels / "LevelString" / "Level_1.txt");
    const fs::path config = dir_ / "remote.fifo";
    ASSERT_EQ(::mkfifo(config.c_str(), 0644), 0);
    for (const char* level : {"0", "1"}) {
        EXPECT_EQ(
            run(std::string("--headless --quit-after 2 --level ") + level + " --remote-config '" +
                config.string() + "' --levels-dir '" + levels.string() + "'"),
            0)
            << log();
        const std::string printed = log();
        EXPECT_NE(printed.find("Load failed LevelString/Level_" + std::string(level) +
                               ": is not a regular file"),
                  std::string::npos)
            << printed;
        EXPECT_NE(printed.find("remote config file " + config.string() + " is not a regular file"),
                  std::string::npos)
            << printed;
    }
}

// The no-display run's outcome line: whether the level was won, and the
// seconds its board counted.
struct PlayedLevel {
    std::string outcome;
    double boardSeconds = 0;
};

std::optional<PlayedLevel> playedLevel(const std::string& printed) {
    std::smatch found;
    if (!std::regex_search(
            printed, found,
            std::regex(R"(Level \d+: (\w+) after \d+ s of play \(([0-9.]+) s on the board\))"))) {
        return std::nullopt;
    }
    return PlayedLevel{found[1], std::stod(found[2])};
}

// Level 12 has 100 s on its clock: five minutes away must cost it nothing, and
// the player resumes from the pause that was waiting.
TEST_F(GameLaunch, TimeAwayIsNoTimeOnTheLevel) {
    ASSERT_EQ(runWithoutDisplay("--level 12 --seed 4"), 0) << log();
    const std::optional<PlayedLevel> stayed = playedLevel(log());
    ASSERT_TRUE(stayed) << log();
    ASSERT_EQ(stayed->outcome, "won") << log();

    ASSERT_EQ(runWithoutDisplay("--level 12 --seed 4 --background-at 5 --foreground-at 300 "
                                "--tap PopupManager/Popups/PopupPause/Panel/Continue"),
              0)
        << log();
    const std::optional<PlayedLevel> left = playedLevel(log());
    ASSERT_TRUE(left) << log();
    EXPECT_EQ(left->outcome, "won") << log();
    EXPECT_NEAR(left->boardSeconds, stayed->boardSeconds, 1.0) << log();
    const std::string fullLog = fileText(dir_ / "data" / "tessaloo.log");
    EXPECT_LT(fullLog.find("away: the game stands still"),
              fullLog.find("scripted tap: PopupManager/Popups/PopupPause/Panel/Continue"))
        << fullLog;
}

// Away from 150 s to 175 s after launch: the count restarts at the pause and
// runs only in front of the player, so five minutes come at 475 s, not 450 s.
TEST_F(GameLaunch, PlayTimeMilestonesCountOnlyTimeInFrontOfThePlayer) {
    const auto fiveMinutesBy = [this](int quitAfter) {
        fs::remove_all(dir_ / "data");
        EXPECT_EQ(run("--headless --seed 4 --ads none --background-at 150 --foreground-at 175 "
                      "--quit-after " +
                      std::to_string(quitAfter)),
                  0)
            << log();
        return occurrences(fileText(dir_ / "data" / "analytics.jsonl"),
                           "\"event\":\"session_pass_5m\"");
    };
    EXPECT_EQ(fiveMinutesBy(465), 0u);
    EXPECT_EQ(fiveMinutesBy(485), 1u);
}

// In a window on a display of its own (Xvfb): the size and mode the last
// launch left are the ones this one opens with, and keeps.
TEST_F(GameLaunch, TheWindowOpensAsTheLastLaunchLeftIt) {
    const fs::path placement = dir_ / "data" / "window.json";
    for (const std::string kept : {R"({"fullscreen":false,"height":600,"width":300})",
                                   R"({"fullscreen":true,"height":640,"width":360})"}) {
        fs::create_directories(placement.parent_path());
        std::ofstream(placement) << kept;
        const std::string command =
            "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
            "LSAN_OPTIONS=suppressions=" TESSALOO_TEST_DATA_DIR
            "/windowed_sdl.lsan "
            "xvfb-run -a '" TESSALOO_GAME_PATH "' --data-dir '" +
            (dir_ / "data").string() + "' --quit-after 0.5 --ads none --consent refuse >'" +
            logPath().string() + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << log();
        ASSERT_NE(fileText(dir_ / "data" / "tessaloo.log").find("video: window"),
                  std::string::npos);
        EXPECT_EQ(fileText(placement), kept + "\n");
    }
}

}  // namespace
