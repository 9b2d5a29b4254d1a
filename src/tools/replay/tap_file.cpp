/*
 * Turns the text of a tap file into a list of taps, or into the first reason to refuse it.
 * parseTaps hands each line that is neither blank nor a comment to checkLine, which fills in a Tap
 * and compares it with the taps accepted so far. One bad line discards the whole list, so a caller
 * gets no partial replay.
 */
#include "tools/replay/tap_file.h"

#include <cmath>
#include <sstream>

namespace tess {
namespace {

// A time as the file wrote it: a stream's default six digits would read
// 3600.001 as 3600 and call it past a limit of 3600.
std::string firstField(const std::string& line) {
    std::istringstream fields(line);
    std::string field;
    fields >> field;
    return field;
}

std::string secondsText(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

// The reason a line is not a tap after `previous`, or an empty string.
std::string checkLine(const std::string& line, const std::vector<Tap>& previous, int32_t rows,
                      int32_t cols, Tap& tap) {
    std::istringstream fields(line);
    std::string rest;
    // Reading one more field must fail: "1.5 2 3 4" is refused, and so is "1.5 2 3x", where the x
    // is left over.
    if (!(fields >> tap.seconds >> tap.row >> tap.col) || (fields >> rest) ||
        !std::isfinite(tap.seconds) || tap.seconds < 0) {
        return "expected SECONDS ROW COL, got \"" + line + "\"";
    }
    if (tap.seconds > MAX_TAP_SECONDS) {
        return "time " + firstField(line) + " is past the limit of " +
               secondsText(MAX_TAP_SECONDS) + " s";
    }
    // Equal times pass: after a tap at 2.5 another at 2.5 is accepted, but one at 2.4 is not.
    if (!previous.empty() && tap.seconds < previous.back().seconds) {
        return "time " + firstField(line) + " goes back before the previous tap";
    }
    if (tap.row < 0 || tap.col < 0 || tap.row >= rows || tap.col >= cols) {
        return "cell (" + std::to_string(tap.row) + ", " + std::to_string(tap.col) +
               ") is outside the " + std::to_string(rows) + " x " + std::to_string(cols) + " board";
    }
    return {};
}

}  // namespace

ParsedTaps parseTaps(std::string_view text, int32_t rows, int32_t cols) {
    std::istringstream in{std::string(text)};
    std::vector<Tap> taps;
    std::string line;
    // number also counts the skipped lines, so the error names the line's real place in the text.
    for (int number = 1; std::getline(in, line); ++number) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        Tap tap;
        if (std::string reason = checkLine(line, taps, rows, cols, tap); !reason.empty()) {
            return {std::nullopt, "line " + std::to_string(number) + ": " + reason};
        }
        taps.push_back(tap);
    }
    return {std::move(taps), ""};
}

}  // namespace tess
