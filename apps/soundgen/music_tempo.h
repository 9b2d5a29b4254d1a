// The tempo of each music track, shared by the synthesizer and the checks that
// cut a shipped track into its bars.
#pragma once

#include <array>

namespace soundgen {

inline constexpr std::array<float, 8> TRACK_BPM = {84, 90, 96, 100, 108, 114, 122, 132};

inline double barSecondsOf(size_t track) {
    return 240.0 / TRACK_BPM[track];
}

}  // namespace soundgen
