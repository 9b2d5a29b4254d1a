// The standard loudness meter (ITU-R BS.1770 as EBU R128 uses it): K-weighting,
// 400 ms blocks with 75 % overlap, an absolute gate at -70 LUFS and a relative
// one 10 LU under the gated mean, and the true peak by 4x oversampling. The
// figures sound levels are set by and checked against.
#pragma once

#include <vector>

namespace soundgen {

// One vector of samples per channel, all the same length, in -1 … 1.
using Channels = std::vector<std::vector<float>>;

// Gated loudness of the whole clip, LUFS.
double integratedLoudness(const Channels& channels, int sampleRate);
// The loudest 400 ms window, LUFS; a clip shorter than a window counts as padded with silence.
double maxMomentaryLoudness(const Channels& channels, int sampleRate);
// The loudest point between the samples too, dB over full scale (dBTP).
double truePeakDb(const Channels& channels);
// What a phone's small speaker leaves: two 300 Hz high-pass stages.
Channels throughPhoneSpeaker(const Channels& channels, int sampleRate);

}  // namespace soundgen
