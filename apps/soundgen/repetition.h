// How much of a track is new: its bars compared with every earlier bar by the
// correlation of their waveforms (the channels mixed down), so a bar that
// repeats an earlier one note for note is found even under a different room tail.
#pragma once

#include "loudness.h"

namespace soundgen {

inline constexpr double REPEAT_CORRELATION = 0.95;

// The share of bars, 0 … 1, that no earlier bar matches above REPEAT_CORRELATION.
double distinctBarShare(const Channels& channels, int sampleRate, double barSeconds);

}  // namespace soundgen
