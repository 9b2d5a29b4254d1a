// The replay tool's tap file: lines "SECONDS ROW COL", a tap at that game time
// on the tile then in that cell. Blank lines and lines starting with '#' are
// skipped. The text is outside input: anything else is refused with the line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

// A replay plays until some seconds after its last tap; an hour of game time
// is far past any level's timer and still ends within minutes.
inline constexpr double MAX_TAP_SECONDS = 3600.0;
// Tens of thousands of taps; a file past it is refused before it is read.
inline constexpr uintmax_t MAX_TAP_FILE_BYTES = 1u << 20;

struct Tap {
    double seconds = 0;
    int32_t row = 0;
    int32_t col = 0;
};

struct ParsedTaps {
    std::optional<std::vector<Tap>> taps;
    std::string error;  // "line N: ..." when taps is none
};

// Taps in time order, each inside a rows x cols board.
ParsedTaps parseTaps(std::string_view text, int32_t rows, int32_t cols);

}  // namespace tess
