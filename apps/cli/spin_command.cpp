/*
 * Spins one headless wheel as often as asked and prints a JSON line after each spin.
 * addSpinCommand binds the options to a SpinArgs owned by the caller, and runSpin checks their
 * ranges before it builds the wheel.
 */
#include "spin_command.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "commands.h"
#include "engine/log.h"
#include "scenes/headless_spin.h"
#include "tools/seed_text.h"

namespace tess::cli {
namespace {

constexpr int MAX_FPS = 1000;
constexpr int MAX_SPINS = 10000;

int fail(const std::string& message) {
    std::cerr << "tessaloo-cli: " << message << "\n";
    return EXIT_BAD_INPUT;
}

}  // namespace

CLI::App* addSpinCommand(CLI::App& app, SpinArgs& args) {
    CLI::App* command =
        app.add_subcommand("spin", "spin the lucky wheel headless and report where it lands");
    command->add_option("--seed", args.seed, "random seed")
        ->required()
        ->check(tess::seedTextProblem);
    command->add_option("--fps", args.fps, "frames per second of game time")->required();
    command->add_option("--spins", args.spins, "number of spins")->capture_default_str();
    return command;
}

int runSpin(const SpinArgs& args) {
    setLogToStderr(false);  // stdout carries the JSON; the engine log would only be noise
    if (args.fps < 1 || args.fps > MAX_FPS) return fail("--fps must be between 1 and 1000");
    if (args.spins < 1 || args.spins > MAX_SPINS)
        return fail("--spins must be between 1 and 10000");
    // One wheel serves every spin, so the seed is used once; a new wheel for each spin would start
    // again from the same seed.
    HeadlessSpin wheel(args.seed, args.fps);
    for (int i = 0; i < args.spins; ++i) {
        const std::optional<SpinOutcome> outcome = wheel.spin();
        // Lines of earlier spins are already on stdout by now. The code 1 keeps this apart from
        // bad input, and the number shown counts from one.
        if (!outcome) {
            std::cerr << "tessaloo-cli: spin " << i + 1 << " did not come to an end\n";
            return 1;
        }
        nlohmann::ordered_json line;
        line["targetStop"] = outcome->targetStop;
        // Keeps three decimals: 123.45678 becomes 123456.78, rounds to 123457 and prints as
        // 123.457.
        line["restAngle"] = std::round(outcome->restAngle * 1000.0) / 1000.0;
        line["gold"] = outcome->gold;
        line["coins"] = outcome->coins;
        std::cout << line.dump() << "\n";
    }
    return EXIT_OK;
}

}  // namespace tess::cli
