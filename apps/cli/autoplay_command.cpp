/*
 * Lets CLI11 write the options into an AutoplayArgs that the caller owns, then turns them into one
 * headless game and one line of JSON. runAutoplay checks the numbers first, reads the level next
 * and only then hands both to autoplayLevel. Each failed check returns through fail before
 * anything is played, so bad input leaves stdout empty and puts its message on stderr.
 */
#include "autoplay_command.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "engine/log.h"
#include "tools/autoplay/headless_autoplay.h"
#include "tools/levelgen/level_file.h"
#include "tools/seed_text.h"

namespace tess::cli {
namespace {

constexpr double MAX_THINK_SECONDS = 60.0;

int fail(const std::string& message) {
    std::cerr << "tessaloo-cli: " << message << "\n";
    return EXIT_BAD_INPUT;
}

}  // namespace

CLI::App* addAutoplayCommand(CLI::App& app, AutoplayArgs& args) {
    // The options keep references to the fields of args, so args must still exist when app is
    // parsed.
    CLI::App* command = app.add_subcommand(
        "autoplay", "play a level headless like a steady player, with no boosters");
    command->add_option("level", args.levelPath, "level record (JSON)")->required();
    command->add_option("--seed", args.seed, "random seed")
        ->required()
        ->check(tess::seedTextProblem);
    command->add_option("--think", args.think, "game seconds before each tap")
        ->capture_default_str();
    command->add_option("--fps", args.fps, "frames per second of game time")->capture_default_str();
    return command;
}

int runAutoplay(const AutoplayArgs& args) {
    setLogToStderr(false);  // stdout carries the JSON; the engine log would only be noise
    // The isfinite test catches NaN, which would pass both range tests because every ordered
    // comparison with it is false.
    if (!std::isfinite(args.think) || args.think < 0 || args.think > MAX_THINK_SECONDS) {
        return fail("--think must be between 0 and 60 seconds");
    }
    if (args.fps < 1 || args.fps > 1000) return fail("--fps must be between 1 and 1000");
    const LevelRead read = readLevelFile(args.levelPath);
    if (!read.record) return fail("bad level record: " + read.error);

    AutoplaySettings settings;
    settings.seed = args.seed;
    settings.thinkSeconds = static_cast<float>(args.think);
    settings.fps = args.fps;
    const AutoplayResult result = autoplayLevel(*read.record, settings);

    nlohmann::ordered_json out;
    out["outcome"] = levelOutcomeName(result.outcome);
    // Keeps two decimals: 12.3456 becomes 1234.56, rounds to 1235 and prints as 12.35.
    out["seconds"] = std::round(result.seconds * 100.0) / 100.0;
    out["currentStar"] = result.currentStar;
    out["starMark"] = result.starMark;
    out["shuffles"] = result.shuffles;
    std::cout << out.dump() << "\n";
    return EXIT_OK;
}

}  // namespace tess::cli
