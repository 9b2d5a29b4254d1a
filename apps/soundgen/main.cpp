// soundgen: writes every sound of the game, synthesized by our own code (the
// game ships no recordings): the effects as WAV, the music as Ogg Vorbis.
// Usage: soundgen OUTPUT_DIR [--report] [--only NAME]
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "audio_files.h"
#include "report.h"
#include "sound_bank.h"

namespace {

// Low enough that the eight tracks stay small; the synthesized parts have
// little in the top octave for the encoder to spend bits on.
constexpr float MUSIC_QUALITY = -0.1f;

bool write(const soundgen::SoundRecipe& recipe, const std::filesystem::path& outDir,
           uint32_t serial, soundgen::SoundReport* report) {
    const bool ogg = recipe.format == soundgen::SoundFormat::OggVorbis;
    const std::filesystem::path file = outDir / (recipe.name + (ogg ? ".ogg" : ".wav"));
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const soundgen::Track track = recipe.render();
    const bool written = ogg ? soundgen::writeOgg(file, track, MUSIC_QUALITY, serial)
                             : soundgen::writeWav(file, track);
    if (!written) std::cerr << "soundgen: cannot write " << file << "\n";
    if (written && report) report->add(recipe, track, file);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"soundgen: writes the game's synthesized sounds"};
    std::filesystem::path outDir;
    bool wantReport = false;
    std::string only;
    app.add_option("output", outDir, "folder to write the sound files into")->required();
    app.add_flag("--report", wantReport, "print each sound's loudness, peak and spectrum figures");
    app.add_option("--only", only, "write only the sounds whose name contains this text");
    CLI11_PARSE(app, argc, argv);

    std::vector<soundgen::SoundRecipe> recipes = soundgen::effectRecipes();
    for (auto& music : soundgen::musicRecipes()) recipes.push_back(std::move(music));
    soundgen::SoundReport report(std::cout);
    uint32_t serial = 1;
    size_t written = 0;
    for (const soundgen::SoundRecipe& recipe : recipes) {
        // The serial follows the sound's place in the full list, so a partial run writes the same
        // bytes.
        const uint32_t own = serial++;
        if (recipe.name.find(only) == std::string::npos) continue;
        if (!write(recipe, outDir, own, wantReport ? &report : nullptr)) return 2;
        ++written;
    }
    if (wantReport) report.finish();
    std::cout << "soundgen: wrote " << written << " sounds to " << outDir << "\n";
    return 0;
}
