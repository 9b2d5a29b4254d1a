/*
 * Declares the options of one subcommand, then checks their values, plays the level and prints the
 * result as a single JSON line. Parsing fills the AutoplayArgs, so runAutoplay has to come after
 * it; there the range and name checks run before the level file is read. Refusals in runAutoplay
 * go through fail, which writes to stderr and supplies the exit code, so stdout stays empty.
 */
#include "autoplay_command.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "engine/log.h"
#include "scenes/headless_play.h"
#include "tools/autoplay/headless_autoplay.h"
#include "tools/autoplay/player_traits.h"
#include "tools/levelgen/level_file.h"
#include "tools/seed_text.h"

namespace tess::cli {
namespace {

constexpr double MAX_THINK_SECONDS = 60.0;

// None and a value outside the enum both come out as "other"; runAutoplay asks only after a lost
// level.
const char* lossCauseName(LossCause cause) {
    switch (cause) {
        case LossCause::TimeUp:
            return "time";
        case LossCause::Bomb:
            return "bomb";
        case LossCause::None:
            break;
    }
    return "other";
}

int fail(const std::string& message) {
    std::cerr << "tessaloo-cli: " << message << "\n";
    return EXIT_BAD_INPUT;
}

}  // namespace

CLI::App* addAutoplayCommand(CLI::App& app, AutoplayArgs& args) {
    CLI::App* command = app.add_subcommand(
        "autoplay", "play a level headless like a steady player or a model of a person");
    command->add_option("level", args.levelPath, "level record (JSON)")->required();
    command->add_option("--seed", args.seed, "random seed")
        ->required()
        ->check(tess::seedTextProblem);
    // Kept as a pointer so that --player can exclude it: giving both is a parse error, while the
    // default alone does not count as given.
    CLI::Option* think =
        command
            ->add_option("--think", args.think, "the steady player's game seconds before each tap")
            ->capture_default_str();
    command->add_option("--player", args.player, "a model of a person: " + playerNames())
        ->excludes(think);
    command->add_flag("--boosters", args.boosters,
                      "let the --player model use the defuse boosters it holds");
    command->add_option("--fps", args.fps, "frames per second of game time")->capture_default_str();
    return command;
}

int runAutoplay(const AutoplayArgs& args) {
    setLogToStderr(false);  // stdout carries the JSON; the engine log would only be noise
    // NaN compares false with both bounds, so only the isfinite test stops it.
    if (!std::isfinite(args.think) || args.think < 0 || args.think > MAX_THINK_SECONDS) {
        return fail("--think must be between 0 and 60 seconds");
    }
    if (args.fps < 1 || args.fps > 1000) return fail("--fps must be between 1 and 1000");
    // Both an empty name and an unknown one give nullopt here, so the next check looks at
    // args.player again to tell the steady player from a misspelt model.
    const std::optional<PlayerTraits> player =
        args.player.empty() ? std::nullopt : playerTraitsNamed(args.player);
    if (!args.player.empty() && !player) {
        return fail("--player " + args.player + " is not a player; the players are " +
                    playerNames());
    }
    if (args.boosters && !player) return fail("--boosters needs a --player model");
    const LevelRead read = readLevelFile(args.levelPath);
    if (!read.record) return fail("bad level record: " + read.error);

    AutoplaySettings settings;
    settings.seed = args.seed;
    settings.thinkSeconds = static_cast<float>(args.think);
    settings.fps = args.fps;
    settings.player = player;
    settings.boosters = args.boosters;
    const AutoplayResult result = autoplayLevel(makeHeadlessPlay, *read.record, settings);

    nlohmann::ordered_json out;
    out["outcome"] = levelOutcomeName(result.outcome);
    // Rounds to hundredths: 12.3456 becomes 1234.56, then 1235, then 12.35.
    out["seconds"] = std::round(result.seconds * 100.0) / 100.0;
    out["currentStar"] = result.currentStar;
    out["starMark"] = result.starMark;
    out["shuffles"] = result.shuffles;
    // lostTo appears only after a loss and mistakes only with a player model, so a reader of the
    // JSON must allow for either key being absent.
    if (result.outcome == LevelOutcome::Lost) out["lostTo"] = lossCauseName(result.lossCause);
    if (player) out["mistakes"] = result.mistakes;
    std::cout << out.dump() << "\n";
    return EXIT_OK;
}

}  // namespace tess::cli
