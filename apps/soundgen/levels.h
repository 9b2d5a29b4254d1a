// The loudness every shipped sound is set to. The music sits well under the
// effects, so a tap's answer is always heard over it.
#pragma once

#include "synth.h"

namespace soundgen {

inline constexpr double EFFECT_LOUDNESS_DB = -16;
inline constexpr double MUSIC_LOUDNESS_DB = -32;

// Scales the track so that its loudness (loudness.h) is `targetDb`.
void setLoudness(Track& track, double targetDb);

}  // namespace soundgen
