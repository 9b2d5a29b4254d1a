// The levels every shipped sound is set to, on the standard loudness meter
// (loudness.h). Music plays at its files' level (the game's track volume is
// 1) and sits 6 LU under the effects, so a tap's answer is always heard over it.
#pragma once

#include "synth.h"

namespace soundgen {

inline constexpr double EFFECT_MOMENTARY_LUFS = -14;
inline constexpr double MUSIC_LOUDNESS_LUFS = -20;
// No effect's true peak above this, so nothing clips once played and mixed.
inline constexpr double EFFECT_TRUE_PEAK_DBTP = -1.5;
// An effect's last stretch is silent, so it ends in a fade rather than a cut.
inline constexpr double EFFECT_SILENT_END_SECONDS = 0.012;

// Scales the track so that its integrated loudness is `targetLufs`.
void setIntegratedLoudness(Track& track, double targetLufs);
// Scales an effect so its loudest moment is at `targetLufs`, or lower where its
// true peak would pass EFFECT_TRUE_PEAK_DBTP, and fades its end to silence.
void finishEffect(Track& track, double targetLufs);

}  // namespace soundgen
