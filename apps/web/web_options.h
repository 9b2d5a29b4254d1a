// The page address's query as the game's test flags, named as on the desktop:
// ?level=N&seed=N&autoplay&autoplayThink=S&quitAfter=S&tap=PATH (repeatable)
// and steps=N (game frames of 1/120 s stepped per page frame, for tests that
// play faster than real time); consent=allow|refuse answers the ads consent
// form as it opens, as the desktop's --consent; renderer=webgl draws with WebGL instead of the
// canvas's 2D context; verbose shows every log line in the console,
// as --verbose does. A value that does not read is logged and left out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess::app {

enum class Renderer { Canvas2d, WebGl };

struct WebOptions {
    std::optional<int> level;
    std::optional<uint64_t> seed;
    bool autoplay = false;
    std::optional<float> autoplayThink;
    std::optional<double> quitAfter;  // game seconds
    std::vector<std::string> taps;
    std::optional<int> steps;
    std::optional<bool> consent;
    Renderer renderer = Renderer::Canvas2d;
    bool verbose = false;
};

// Problems go to `problems`, one line each.
WebOptions parseWebOptions(std::string_view query, std::vector<std::string>& problems);

}  // namespace tess::app
