// tessaloo-cli: headless tools over level records, for tests and designers.
#include <CLI/CLI.hpp>

#include "autoplay_command.h"
#include "commands.h"
#include "services_commands.h"
#include "spin_command.h"
#include "tools/seed_text.h"

// Declares the whole command line with CLI11, parses it once and runs the subcommand it named. The
// option targets are locals of main, bound by reference, so they outlive the parse that fills them
// and are then passed to the run function. Nothing is run while parsing: each subcommand's App
// pointer is kept and tested afterwards. The run function's return value becomes the exit code of
// the process.
int main(int argc, char** argv) {
    using namespace tess::cli;
    CLI::App app{"tessaloo-cli: headless tools for Tessaloo levels and the lucky wheel"};
    // Exactly one subcommand must be given; with none or with two, parse throws and no command
    // runs.
    app.require_subcommand(1);

    FindWayArgs findWay;
    CLI::App* findWayCommand =
        app.add_subcommand("findway", "the path joining two tiles of a level's board");
    findWayCommand->add_option("level", findWay.levelPath, "level record (JSON)")->required();
    findWayCommand->add_option("r1", findWay.r1, "row of the first tile")->required();
    findWayCommand->add_option("c1", findWay.c1, "column of the first tile")->required();
    findWayCommand->add_option("r2", findWay.r2, "row of the second tile")->required();
    findWayCommand->add_option("c2", findWay.c2, "column of the second tile")->required();
    // A flag takes no value: findWay.fail stays false unless --fail is present.
    findWayCommand->add_flag("--fail", findWay.fail, "allow four turns (the failed path)");

    std::string needSwapLevel;
    CLI::App* needSwapCommand =
        app.add_subcommand("needswap", "whether no equal pair of the board can be joined");
    needSwapCommand->add_option("level", needSwapLevel, "level record (JSON)")->required();

    std::string shiftLevel;
    int shiftDir = 0;
    int shiftTurn = 0;
    CLI::App* shiftCommand = app.add_subcommand("shift", "the board after one shift");
    shiftCommand->add_option("level", shiftLevel, "level record (JSON)")->required();
    shiftCommand->add_option("dir", shiftDir, "direction code")->required();
    shiftCommand->add_option("turn", shiftTurn, "turn number")->required();

    ReplayArgs replay;
    CLI::App* replayCommand =
        app.add_subcommand("replay", "play a level headless from a file of timed taps");
    replayCommand->add_option("level", replay.levelPath, "level record (JSON)")->required();
    // The check is given the option's text before CLI11 converts it, so a seed it refuses ends as
    // a parse error and no game starts.
    replayCommand->add_option("--seed", replay.seed, "random seed")
        ->required()
        ->check(tess::seedTextProblem);
    replayCommand->add_option("--taps", replay.tapsPath, "lines of SECONDS ROW COL")->required();
    replayCommand->add_option("--fps", replay.fps, "frames per second of game time")
        ->default_val(60);

    AutoplayArgs autoplay;
    // autoplay and spin declare their options beside their own code; the pointer returned is used
    // below like those made here.
    CLI::App* autoplayCommand = addAutoplayCommand(app, autoplay);

    SpinArgs spin;
    CLI::App* spinCommand = addSpinCommand(app, spin);

    std::string analyticsLog;
    CLI::App* analyticsCommand =
        app.add_subcommand("analytics", "a summary of the game's analytics log");
    analyticsCommand->add_option("file", analyticsLog, "analytics log (JSON lines)")->required();

    std::string notificationsDir;
    CLI::App* notificationsCommand =
        app.add_subcommand("notifications", "the reminder notifications the game left pending");
    notificationsCommand->add_option("data_dir", notificationsDir, "the game's data folder")
        ->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help. exit prints the help or the error and returns 0 for help,
        // which stays EXIT_OK; its various nonzero codes are all folded into EXIT_BAD_INPUT, so
        // callers see one code for a bad command line.
        const int code = app.exit(e);
        return code == 0 ? EXIT_OK : EXIT_BAD_INPUT;
    }
    // An App converts to true once it has been parsed, so at most one of these tests holds.
    if (*findWayCommand) return runFindWay(findWay);
    if (*needSwapCommand) return runNeedSwap(needSwapLevel);
    if (*shiftCommand) return runShift(shiftLevel, shiftDir, shiftTurn);
    if (*replayCommand) return runReplay(replay);
    if (*autoplayCommand) return runAutoplay(autoplay);
    if (*spinCommand) return runSpin(spin);
    if (*analyticsCommand) return runAnalytics(analyticsLog);
    if (*notificationsCommand) return runNotifications(notificationsDir);
    // Not reached after a successful parse, since one subcommand is required and each one declared
    // above has its test.
    return EXIT_BAD_INPUT;
}
