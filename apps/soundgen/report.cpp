/*
 * Measures each rendered sound and prints it as one line of text. A WAV recipe gets the short line
 * and returns early; any other gets the long one and has its spectrum kept. The closing comparison
 * reads those kept spectra, so it belongs after the last sound has been added.
 */
#include "report.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "loudness.h"
#include "repetition.h"

namespace soundgen {
namespace {

double tailDb(const Track& track, double seconds) {
    // The cap keeps the start index below from wrapping round when the clip is shorter than the
    // window.
    const size_t count = std::min(track.frameCount(), static_cast<size_t>(seconds * SAMPLE_RATE));
    float peak = 0;
    for (int c = 0; c < track.channelCount(); ++c)
        for (size_t i = track.frameCount() - count; i < track.frameCount(); ++i)
            peak = std::max(peak, std::abs(track.channel(c)[i]));
    // The floor turns pure silence into -200 dB instead of the logarithm of zero.
    return 20 * std::log10(std::max(peak, 1e-10f));
}

__attribute__((format(printf, 2, 3))) void print(std::ostream& out, const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    // Cuts a line off at 511 characters rather than overrunning the buffer.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    out << line;
}

}  // namespace

void SoundReport::add(const SoundRecipe& recipe, const Track& track,
                      const std::filesystem::path& file) {
    const Channels channels = track.channels();
    const double seconds = static_cast<double>(track.frameCount()) / SAMPLE_RATE;
    if (recipe.format == SoundFormat::Wav) {
        print(out_, "%-18s %5.2f s  momentary %6.1f LUFS  peak %5.1f dBTP  last 10 ms %6.1f dBFS\n",
              recipe.name.c_str(), seconds, maxMomentaryLoudness(channels, SAMPLE_RATE),
              truePeakDb(channels), tailDb(track, 0.01));
        return;
    }
    std::error_code error;
    // With an error code a missing file does not throw, and its size prints as 0; the file must be
    // written before this call.
    const auto bytes = std::filesystem::file_size(file, error);
    const Spectrum spectrum = longTermSpectrum(channels, SAMPLE_RATE);
    print(out_,
          "%-13s %5.1f s %4ju KB %6.1f LUFS phone %6.1f peak %5.1f dBTP centroid %5.0f Hz"
          " 2-8 kHz %4.1f %% 2-5 kHz %4.1f %% distinct bars %3.0f %%\n",
          recipe.name.c_str(), seconds, error ? uintmax_t{0} : bytes / 1000,
          integratedLoudness(channels, SAMPLE_RATE),
          integratedLoudness(throughPhoneSpeaker(channels, SAMPLE_RATE), SAMPLE_RATE),
          truePeakDb(channels), spectralCentroid(spectrum), 100 * bandShare(spectrum, 2000, 8000),
          100 * bandShare(spectrum, 2000, 5000),
          100 * distinctBarShare(channels, SAMPLE_RATE, recipe.barSeconds));
    musicSpectra_.emplace_back(recipe.name, spectrum);
}

void SoundReport::finish() {
    double most = -1;
    std::string pair;
    for (size_t a = 0; a < musicSpectra_.size(); ++a) {
        for (size_t b = a + 1; b < musicSpectra_.size(); ++b) {
            const double r = spectraCorrelation(musicSpectra_[a].second, musicSpectra_[b].second);
            // Strictly greater, so the first of equally alike pairs stays.
            if (r > most) {
                most = r;
                pair = musicSpectra_[a].first + " ~ " + musicSpectra_[b].first;
            }
        }
    }
    // Fewer than two tracks leave `most` at -1 and print nothing, as does a best correlation below
    // zero.
    if (most >= 0) print(out_, "most alike spectra: %s (r = %.2f)\n", pair.c_str(), most);
}

}  // namespace soundgen
