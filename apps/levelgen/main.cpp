// tessaloo-levelgen: the level authoring tool without a window. It runs the
// game's own LevelGenerate in a headless play scene, game time stepped as
// fast as the machine allows.
#include <CLI/CLI.hpp>

#include "game/board/level_loader.h"
#include "levelgen_commands.h"
#include "tools/levelgen/board_shapes.h"
#include "tools/seed_text.h"

// Each subcommand binds its options by reference to the fields of one plain struct, so the structs
// have to outlive the parse call, which fills them. After parsing, the subcommand that was given
// decides which run function gets its struct, and that function's result is the exit code.
int main(int argc, char** argv) {
    using namespace tess::levelgen;
    CLI::App app{"tessaloo-levelgen: generate and check Tessaloo level records"};
    // With a positive count CLI11 wants exactly that many subcommands: none, or two at once, is a
    // parse error and ends in the catch below.
    app.require_subcommand(1);

    SeriesArgs series;
    // Set before the options are added, because capture_default_str copies the value the field
    // holds at that moment into the help text.
    series.out = defaultLevelFolder();
    CLI::App* seriesCommand = app.add_subcommand(
        "series",
        "a series of random levels, as the A key makes it (one second of game time apart)");
    seriesCommand->add_option("--from", series.from, "first level number (1 or more)")->required();
    seriesCommand->add_option("--to", series.to, "last level number")->required();
    // The check sees the text as typed, before it is converted to a number; a non-empty result
    // becomes the parse error's message.
    seriesCommand->add_option("--seed", series.seed, "random seed")
        ->required()
        ->check(tess::seedTextProblem);
    seriesCommand->add_option("--shape", series.shape,
                              "every level on this shape, or random: a shape drawn per level");
    seriesCommand->add_option("--out", series.out, "folder of Level_N.txt files")
        ->capture_default_str();

    OneArgs one;
    one.out = defaultLevelFolder();
    CLI::App* oneCommand = app.add_subcommand("one", "one level of a given difficulty");
    oneCommand->add_option("--difficulty", one.difficulty, "1 (8x5) to 5 (12x7, two bombs)")
        ->required();
    oneCommand->add_flag("--dir", one.dir, "a random slide direction from the start");
    oneCommand->add_flag("--ring", one.ring, "ring rotation from the start (wins over --dir)");
    oneCommand->add_flag("--bomb", one.bomb, "a bomb at turn 0 (and at turn 10 on difficulty 5)");
    oneCommand->add_flag("--duration", one.duration, "a time limit per tile (--seconds-per-tile)");
    oneCommand->add_option("--rockets", one.rockets, "number of rocket tiles (even)")
        ->capture_default_str();
    oneCommand->add_option("--shape", one.shape,
                           "the board's shape: " + tess::boardShapeNames() + " (default: full)");
    // The limits come from the constants that define them, so the help text, here 5x3 to 12x7,
    // follows when they change.
    oneCommand->add_option("--size", one.size,
                           "ROWSxCOLS, a board of " +
                               std::to_string(tess::levelgen::MIN_BOARD_ROWS) + "x" +
                               std::to_string(tess::levelgen::MIN_BOARD_COLS) + " to " +
                               std::to_string(tess::levelgen::MAX_BOARD_ROWS) + "x" +
                               std::to_string(tess::levelgen::MAX_BOARD_COLS) +
                               " in place of the difficulty's (which still sets the features)");
    // No captured default here: the field holds 0, which means the difficulty's own count, so the
    // help says that in words instead.
    oneCommand->add_option("--kinds", one.kinds,
                           "animal kinds on a --size board (default: the "
                           "difficulty's)");
    oneCommand
        ->add_option("--seconds-per-tile", one.secondsPerTile,
                     "time limit per tile with --duration")
        ->capture_default_str();
    oneCommand->add_option("--dir-from", one.dirFrom, "the turn the shift or ring rotation starts")
        ->capture_default_str();
    oneCommand->add_option("--index", one.index, "level number (1 or more)")->required();
    // Optional here, unlike the series seed: without it the struct's seed of 1 is used.
    oneCommand->add_option("--seed", one.seed, "random seed")
        ->capture_default_str()
        ->check(tess::seedTextProblem);
    oneCommand->add_option("--out", one.out, "folder of Level_N.txt files")->capture_default_str();

    CheckArgs check;
    check.folder = defaultLevelFolder();
    // The struct itself starts at 0, so the real default has to be in place before --max-level
    // captures it.
    check.maxLevel = tess::DEFAULT_MAX_LEVEL;
    CLI::App* checkCommand =
        app.add_subcommand("check",
                           "check every record from 0 to the highest level: present, well formed "
                           "(boards of 1 to 64 rows and columns, bomb fuses above 0 and at most "
                           "999 s), values in pairs, level 0 a working tutorial");
    // A name without dashes makes this a positional argument, and it is not required: a bare
    // "check" looks at the default level folder.
    checkCommand->add_option("folder", check.folder, "folder of Level_N.txt files")
        ->capture_default_str();
    checkCommand->add_option("--max-level", check.maxLevel, "highest stored level (0 to 9999)")
        ->capture_default_str();
    // The option's pointer is kept because the four options below are tied to it.
    CLI::Option* curve = checkCommand->add_flag(
        "--curve", check.curve,
        "also the difficulty curve: the quick, average and slow players rerun "
        "on a sample of levels (seeds 1 to 20), and the curve's rules");
    checkCommand
        ->add_option("--table", check.table,
                     "with --curve: the level table (docs/levels.md) whose rules are "
                     "checked and which the rerun must match")
        ->needs(curve);
    // needs() turns the option without --curve into a parse error: "check --sample 5" exits with 2
    // instead of ignoring the 5.
    checkCommand->add_option("--sample", check.sample, "with --curve: levels to rerun (0: none)")
        ->capture_default_str()
        ->needs(curve);
    checkCommand
        ->add_flag("--all", check.curveAll,
                   "with --curve: rerun every level and check the rules on the rerun")
        ->needs(curve);
    checkCommand->add_option("--jobs", check.jobs, "with --curve: reruns at a time")
        ->capture_default_str()
        ->needs(curve);

    // CLI11 also throws for --help. app.exit prints the help or the error and returns 0 for help,
    // but a different number for each kind of error; all of those are folded into 2 so that
    // callers see just the three codes of the header.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? EXIT_OK : EXIT_BAD_INPUT;
    }
    // An App tests true when its subcommand was on the command line.
    if (*seriesCommand) return runSeries(series);
    if (*oneCommand) return runOne(one);
    if (*checkCommand) return runCheck(check);
    // Since the parse demands one subcommand, one of the three tests above has returned by now.
    return EXIT_BAD_INPUT;
}
