// tessaloo-cli spin: spins the real lucky wheel headless and prints one JSON
// line per spin, {"targetStop":i,"restAngle":degrees,"gold":g,"coins":[...]},
// so a designer can check that the wheel is fair and lands where it pays.
#pragma once

#include <cstdint>

namespace CLI {
class App;
}

namespace tess::cli {

struct SpinArgs {
    uint64_t seed = 0;
    int fps = 60;
    int spins = 1;
};

// Registers the subcommand and its options on app, filling args when parsed.
CLI::App* addSpinCommand(CLI::App& app, SpinArgs& args);
int runSpin(const SpinArgs& args);

}  // namespace tess::cli
