/*
 * Carries out the level tool's commands: writing a series of levels, writing one level, and
 * checking a folder with, on request, its difficulty curve. Each command runs inside guarded,
 * checks its arguments first and throws BadInput or Failed, which become a message on stderr and
 * an exit code. The two writing commands drive the LevelGenerate component of a headless play
 * scene. The check prints its findings on stdout and reports them through the exit code.
 */
#include "levelgen_commands.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <system_error>

#include "curve_rerun.h"
#include "engine/game_object.h"
#include "engine/keys.h"
#include "engine/log.h"
#include "scenes/headless_play.h"
#include "tools/levelgen/board_shapes.h"
#include "tools/levelgen/level_check.h"
#include "tools/levelgen/level_curve.h"
#include "tools/levelgen/level_file.h"
#include "tools/levelgen/level_generate.h"

namespace tess::levelgen {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int32_t HIGHEST_DIFFICULTY = 5;
constexpr double MAX_SECONDS_PER_TILE = 60.0;

// Thrown for arguments or input files a command cannot work with; guarded turns it into
// EXIT_BAD_INPUT.
struct BadInput {
    std::string message;
};

// Thrown when the input was accepted but the work did not succeed; guarded turns it into
// EXIT_FAILED.
struct Failed {
    std::string message;
};

// Only BadInput and Failed are caught; any other exception passes through to the caller. The log
// setting is not restored afterwards.
template <class Command>
int guarded(Command&& command) {
    setLogToStderr(false);  // the generator logs every tile value; our messages say what matters
    try {
        return command();
    } catch (const BadInput& bad) {
        std::cerr << "tessaloo-levelgen: " << bad.message << "\n";
        return EXIT_BAD_INPUT;
    } catch (const Failed& failed) {
        std::cerr << "tessaloo-levelgen: " << failed.message << "\n";
        return EXIT_FAILED;
    }
}

void requirePlayableIndex(int32_t index, const std::string& flag) {
    if (index < 1) {
        throw BadInput{flag + " must be 1 or more (level 0 is the hand-made tutorial), got " +
                       std::to_string(index)};
    }
}

// An empty name means that no shape was asked for and always passes. "random" passes only for a
// series, since runOne calls this with randomAllowed false.
void requireShape(const std::string& shape, bool randomAllowed) {
    if (shape.empty() || findBoardShape(shape) || (randomAllowed && shape == RANDOM_SHAPE)) return;
    throw BadInput{"--shape " + shape + " is not a shape; the shapes are " + boardShapeNames() +
                   (randomAllowed ? std::string(", or random") : std::string())};
}

// The --size board, with the difficulty's kinds unless --kinds says otherwise.
LevelGenerate::DifficultySize boardOfOne(const OneArgs& args) {
    // The dereference needs a difficulty that has a size, so runOne checks the range before it
    // calls this.
    LevelGenerate::DifficultySize size = *LevelGenerate::sizeOfDifficulty(args.difficulty);
    if (!args.size.empty()) {
        int32_t rows = 0;
        int32_t cols = 0;
        char x = 0;
        char rest = 0;
        std::istringstream text(args.size);
        // The last read must fail: "8x10" ends after 10, while "8x10a" still yields a character
        // and is refused. Stream reads skip blanks, so "8 x 10" is parsed as well.
        const bool parsed =
            (text >> rows >> x >> cols) && (x == 'x' || x == 'X') && !(text >> rest);
        if (!parsed || rows < MIN_BOARD_ROWS || rows > MAX_BOARD_ROWS || cols < MIN_BOARD_COLS ||
            cols > MAX_BOARD_COLS) {
            throw BadInput{"--size must be ROWSxCOLS from " + std::to_string(MIN_BOARD_ROWS) + "x" +
                           std::to_string(MIN_BOARD_COLS) + " to " +
                           std::to_string(MAX_BOARD_ROWS) + "x" + std::to_string(MAX_BOARD_COLS) +
                           ", got " + args.size};
        }
        // Only the dimensions are replaced; the number of kinds still comes from the difficulty
        // unless the next block changes it.
        size.rows = rows;
        size.cols = cols;
    }
    // 0 stands for "not given", so it skips the checks; a negative number does reach the range
    // test and is refused.
    if (args.kinds != 0) {
        if (args.size.empty()) throw BadInput{"--kinds goes with --size"};
        if (args.kinds < 1 || args.kinds > MAX_KINDS) {
            throw BadInput{"--kinds must be 1 to " + std::to_string(MAX_KINDS) + ", got " +
                           std::to_string(args.kinds)};
        }
        size.kinds = args.kinds;
    }
    return size;
}

// The generator of a started headless play scene, writing into folder.
LevelGenerate& startGenerator(HeadlessPlay& play, const std::string& folder) {
    // One frame is stepped before the generator is looked up. The returned reference points into
    // the scene of `play`, which must outlive it.
    play.scene().step(FRAME);
    auto* generator = play.board().gameObject().getComponent<LevelGenerate>();
    if (!generator) throw Failed{"the play scene has no level generator"};
    generator->levelFolder = folder;
    return *generator;
}

bool sameResult(const PlayerResult& a, const PlayerResult& b) {
    // The table prints shares to two decimals; a last digit may round either way.
    constexpr double SHARE_DIGIT = 0.011;
    // Wins and runs must match exactly, and a missing share matches only another missing one.
    if (a.wins != b.wins || a.runs != b.runs ||
        a.timeShare.has_value() != b.timeShare.has_value()) {
        return false;
    }
    // A table value of 0.53 agrees with a rerun of 0.5349, being 0.0049 away, while 0.55 is 0.0151
    // away and counts as different.
    return !a.timeShare || std::abs(*a.timeShare - *b.timeShare) <= SHARE_DIGIT;
}

// Prints the curve's problems and returns how many there were.
size_t checkCurve(const CheckArgs& args, const std::optional<CurveTable>& table) {
    // Levels past CURVE_LEVELS are left out of the curve even when --max-level goes further.
    const int32_t highest = std::min(args.maxLevel, CURVE_LEVELS);
    std::vector<int32_t> levels;
    if (args.curveAll) {
        for (int32_t level = 1; level <= highest; ++level) levels.push_back(level);
    } else {
        levels = curveSample(args.sample, highest);
    }
    std::vector<RerunFailure> failures;
    const CurveTable rerun = rerunCurve(args.folder, levels, args.jobs, failures);
    std::vector<CurveProblem> problems;
    // Failed reruns are counted as problems, so a level that could not be measured makes the check
    // fail.
    for (const RerunFailure& failure : failures) {
        problems.push_back({"Level_" + std::to_string(failure.level), "", failure.message});
    }
    for (const auto& [level, results] : rerun) {
        // The per-level rules are applied here to a sample only; a full rerun goes to
        // setCurveProblems below instead.
        if (!args.curveAll) {
            for (CurveProblem& p : levelCurveProblems(level, results))
                problems.push_back(std::move(p));
        }
        // Without a table this iterator is only a placeholder, and the next line leaves the loop
        // body before it is used.
        const auto row = table ? table->find(level) : CurveTable::const_iterator{};
        if (!table) continue;
        for (size_t p = 0; p < results.size(); ++p) {
            // The end test comes first: a level missing from the table has no row to read, and is
            // reported once for each player as "no row".
            if (row != table->end() && sameResult(row->second[p], results[p])) continue;
            const std::string said =
                row == table->end() ? "no row" : describeResult(row->second[p]);
            problems.push_back(
                {"Level_" + std::to_string(level), std::string(CURVE_PLAYERS[p].name),
                 "the table says " + said + ", a rerun gives " + describeResult(results[p])});
        }
    }
    // The rules over the whole set need more than a sample. They run on the full rerun if there is
    // one, otherwise on the given table, and are skipped when there is neither.
    const CurveTable* whole = args.curveAll ? &rerun : (table ? &*table : nullptr);
    if (whole) {
        for (CurveProblem& p : setCurveProblems(*whole)) problems.push_back(std::move(p));
    }
    for (const CurveProblem& p : problems) {
        std::cout << p.where << (p.player.empty() ? "" : " " + p.player + " player") << ": "
                  << p.message << "\n";
    }
    std::cout << "curve: reran " << rerun.size() << (rerun.size() == 1 ? " level" : " levels")
              << " with " << CURVE_PLAYERS.size() << " players on " << CURVE_SEEDS << " seeds"
              << (whole ? std::string(", rules over ") + (args.curveAll ? "the rerun" : "the table")
                        : std::string())
              << ": " << problems.size() << (problems.size() == 1 ? " problem" : " problems")
              << "\n";
    return problems.size();
}

}  // namespace

std::string defaultLevelFolder() {
    return packagedLevelFolder().string();
}

int runSeries(const SeriesArgs& args) {
    return guarded([&] {
        requirePlayableIndex(args.from, "--from");
        if (args.to < args.from) {
            throw BadInput{"--to " + std::to_string(args.to) + " is below --from " +
                           std::to_string(args.from)};
        }
        requireShape(args.shape, true);
        HeadlessPlay play(args.seed);
        LevelGenerate& generator = startGenerator(play, args.out);
        // The generator either picks shapes itself or uses the one named; an empty name is passed
        // on as it is.
        generator.autoRandomShape = args.shape == RANDOM_SHAPE;
        if (!generator.autoRandomShape) generator.SHAPE = args.shape;
        generator.autoStartLevel = args.from;
        generator.autoEndLevel = args.to;
        generator.editorEnabled = true;
        // The series is started the way a user of the editor would do it, with the A key, so
        // editorEnabled has to be set beforehand. The step after it lets the key be handled before
        // the loop first asks whether a series is in progress.
        play.scene().queueKey(key::letter('A'));
        play.scene().step(FRAME);
        while (generator.seriesInProgress()) play.scene().step(FRAME);
        // The error is looked at once the series has ended, and levelIndex then names the level in
        // the message.
        if (!generator.lastSaveError().empty()) {
            throw Failed{"level " + std::to_string(generator.levelIndex) +
                         " not written: " + generator.lastSaveError()};
        }
        std::cout << "wrote Level_" << args.from << " to Level_" << args.to << " in " << args.out
                  << "\n";
        return EXIT_OK;
    });
}

int runOne(const OneArgs& args) {
    return guarded([&] {
        requirePlayableIndex(args.index, "--index");
        // This has to come before boardOfOne, which dereferences the size looked up for the
        // difficulty.
        if (args.difficulty < 1 || args.difficulty > HIGHEST_DIFFICULTY) {
            throw BadInput{"--difficulty must be 1 to 5, got " + std::to_string(args.difficulty)};
        }
        const LevelGenerate::DifficultySize size = boardOfOne(args);
        // Uses the size that will really be built, whether it came from --size or from the
        // difficulty. With 8 rows and 10 columns that is 80 cells, so an even number of rockets up
        // to 80 is accepted.
        const int32_t cells = size.rows * size.cols;
        if (args.rockets < 0 || args.rockets % 2 != 0 || args.rockets > cells) {
            throw BadInput{"--rockets must be an even number from 0 to " + std::to_string(cells) +
                           ", got " + std::to_string(args.rockets)};
        }
        requireShape(args.shape, false);
        if (!args.shape.empty() && !shapeAllowsSize(size.rows, size.cols)) {
            throw BadInput{"--shape " + args.shape + " does not fit a " + args.size +
                           " board: shapes take " + std::to_string(SHAPE_MIN_ROWS) + " to " +
                           std::to_string(SHAPE_MAX_ROWS) + " rows (even) and " +
                           std::to_string(SHAPE_MIN_COLS) + " to " +
                           std::to_string(SHAPE_MAX_COLS) + " columns"};
        }
        // Parity is tested only for a board without a shape: 7 by 9 makes 63 cells and is refused,
        // 7 by 10 makes 70 and passes.
        if (args.shape.empty() && cells % 2 != 0) {
            throw BadInput{"--size " + args.size + " makes a full board of " +
                           std::to_string(cells) +
                           " cells, an odd number: one tile would be alone"};
        }
        // Written as a negated range so that NaN is refused too: both comparisons are false for
        // it, and the negation makes the test true.
        if (!(args.secondsPerTile > 0 && args.secondsPerTile <= MAX_SECONDS_PER_TILE)) {
            throw BadInput{"--seconds-per-tile must be above 0 and at most 60"};
        }
        if (args.dirFrom < 0) {
            throw BadInput{"--dir-from must be 0 or more, got " + std::to_string(args.dirFrom)};
        }
        HeadlessPlay play(args.seed);
        LevelGenerate& generator = startGenerator(play, args.out);
        generator.levelIndex = args.index;
        generator.autoDifficulty = args.difficulty;
        generator.autoHasDir = args.dir;
        generator.autoHasBangchuyen = args.ring;
        generator.autoHasBomb = args.bomb;
        generator.autoHasDuration = args.duration;
        generator.ROCKET_COUNT = args.rockets;
        generator.SHAPE = args.shape;
        // Without --size, autoSize is left alone and autoDifficulty is what the generator gets. No
        // chosen kinds are lost that way, because --kinds is refused without --size.
        if (!args.size.empty()) generator.autoSize = size;
        generator.autoSecondsPerTile = static_cast<float>(args.secondsPerTile);
        generator.autoDirTurn = args.dirFrom;
        // Every setting above has to be in place before this call; saveData then writes the result
        // as a separate step that can fail by itself.
        generator.generateAuto();
        if (!generator.saveData()) {
            throw Failed{"level " + std::to_string(args.index) +
                         " not written: " + generator.lastSaveError()};
        }
        std::cout << "wrote " << levelFilePath(args.out, args.index).string() << "\n";
        return EXIT_OK;
    });
}

int runCheck(const CheckArgs& args) {
    return guarded([&] {
        std::error_code ec;
        // With the error code passed in, a folder that cannot be examined gives false here. The
        // throwing form would raise an exception that guarded does not catch.
        if (!std::filesystem::is_directory(args.folder, ec)) {
            throw BadInput{"no level folder " + args.folder};
        }
        if (args.maxLevel < 0 || args.maxLevel > MAX_CHECKED_LEVEL) {
            throw BadInput{"--max-level must be 0 to " + std::to_string(MAX_CHECKED_LEVEL) +
                           ", got " + std::to_string(args.maxLevel)};
        }
        // Both values matter only to the curve, so they are not checked without --curve.
        if (args.curve && (args.sample < 0 || args.jobs < 1)) {
            throw BadInput{"--sample must be 0 or more and --jobs 1 or more"};
        }
        // The table is read before any level is checked, so an unusable one ends the command
        // before the longer work starts.
        std::optional<CurveTable> table;
        if (args.curve && !args.table.empty()) {
            std::string error;
            table = readCurveTable(args.table, error);
            if (!table) throw BadInput{error};
        }
        const std::vector<LevelProblem> problems =
            checkLevelFolder(makeHeadlessPlay, args.folder, args.maxLevel);
        for (const LevelProblem& problem : problems) {
            std::cout << "Level_" << problem.level << ": " << problem.message << "\n";
        }
        std::cout << "checked Level_0 to Level_" << args.maxLevel << " in " << args.folder << ": "
                  << problems.size() << (problems.size() == 1 ? " problem" : " problems") << "\n";
        // The curve is checked even when the folder check found problems, so one run prints both
        // lists.
        const size_t curveProblems = args.curve ? checkCurve(args, table) : 0;
        // A problem from either check is enough for EXIT_FAILED.
        return problems.empty() && curveProblems == 0 ? EXIT_OK : EXIT_FAILED;
    });
}

}  // namespace tess::levelgen
