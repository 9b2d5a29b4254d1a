// Where a clip's power sits in frequency, over its whole length: the long-term
// spectrum (Hann-windowed frames, averaged over frames and channels), its
// centroid and the share of power in a band, and how alike two clips' spectra are.
#pragma once

#include <vector>

#include "loudness.h"

namespace soundgen {

struct Spectrum {
    double binHz = 0;
    std::vector<double> power;  // one value per bin, from 0 Hz up to half the rate
};

Spectrum longTermSpectrum(const Channels& channels, int sampleRate);
// The power-weighted mean frequency, Hz.
double spectralCentroid(const Spectrum& spectrum);
// The share of the power between `lowHz` and `highHz`, 0 … 1.
double bandShare(const Spectrum& spectrum, double lowHz, double highHz);
// Pearson correlation of two spectra's levels in dB, in bands a third of an
// octave wide from 50 Hz to 16 kHz: 1 for the same balance of lows, mids and highs.
double spectraCorrelation(const Spectrum& a, const Spectrum& b);

}  // namespace soundgen
