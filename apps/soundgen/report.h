// The figures a sound designer tunes by, printed for every sound written:
// loudness, true peak and how an effect ends; for the music also the loudness
// through a phone's speaker, where its power sits, how much of it repeats and
// how alike the tracks' spectra are.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "sound_bank.h"
#include "frequency_balance.h"

namespace soundgen {

class SoundReport {
  public:
    explicit SoundReport(std::ostream& out) : out_(out) {}
    void add(const SoundRecipe& recipe, const Track& track, const std::filesystem::path& file);
    // The closing lines: the most alike pair of music tracks.
    void finish();

  private:
    std::ostream& out_;
    std::vector<std::pair<std::string, Spectrum>> musicSpectra_;
};

}  // namespace soundgen
