// How loud a clip sounds, as one number to set levels by: the gated mean
// power of 50 ms blocks in dB below full scale, averaged over the channels
// (a mono clip plays on both speakers, so it counts once). Blocks under
// -70 dB and then those more than 10 dB below the mean of the rest are left
// out, so silence and tails do not pull a short effect down.
#pragma once

#include <vector>

namespace soundgen {

// `channels` hold the same number of samples each, in -1 … 1.
double loudnessDb(const std::vector<std::vector<float>>& channels, int sampleRate);

}  // namespace soundgen
