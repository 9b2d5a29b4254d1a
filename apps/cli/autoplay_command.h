// tessaloo-cli autoplay: plays a level headless like a steady player, or like
// a model of a quick, average or slow person, and prints how it went:
// {"outcome":...,"seconds":...,"currentStar":...,"starMark":...,...}.
#pragma once

#include <cstdint>
#include <string>

namespace CLI {
class App;
}

namespace tess::cli {

struct AutoplayArgs {
    std::string levelPath;
    uint64_t seed = 0;
    double think = 1.5;
    std::string player;  // empty: the steady player
    bool boosters = false;
    int fps = 60;
};

// Registers the subcommand and its options on app, filling args when parsed.
CLI::App* addAutoplayCommand(CLI::App& app, AutoplayArgs& args);
int runAutoplay(const AutoplayArgs& args);

}  // namespace tess::cli
