// libFuzzer entry for the replay tool's tap file. The first byte picks the
// board's rows and the second its columns (1 to 64); the rest is the file.
// Any bytes give either taps the replay can play or a reason naming a line.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tools/replay/tap_file.h"

namespace {

void require(bool holds, const char* invariant) {
    if (holds) return;
    std::fprintf(stderr, "tap file invariant broken: %s\n", invariant);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int32_t rows = data[0] % 64 + 1;
    const int32_t cols = data[1] % 64 + 1;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const tess::ParsedTaps parsed = tess::parseTaps(text, rows, cols);
    if (!parsed.taps) {
        require(parsed.error.rfind("line ", 0) == 0, "a refusal names its line");
        return 0;
    }
    require(parsed.error.empty(), "accepted taps carry no error");
    double previous = 0;
    for (const tess::Tap& tap : *parsed.taps) {
        require(std::isfinite(tap.seconds), "a tap's time is finite");
        require(tap.seconds >= previous, "taps are in time order from 0");
        require(tap.seconds <= tess::MAX_TAP_SECONDS, "no tap past the time limit");
        require(tap.row >= 0 && tap.row < rows && tap.col >= 0 && tap.col < cols,
                "every tap is on the board");
        previous = tap.seconds;
    }
    return 0;
}
