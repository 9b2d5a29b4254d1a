// soundgen: writes every sound of the game, synthesized by our own code (the
// game ships no recordings): the effects as WAV, the music as Ogg Vorbis.
// Usage: soundgen OUTPUT_DIR
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "audio_files.h"
#include "sound_bank.h"

namespace {

// Low enough that the eight tracks stay small; the synthesized parts have
// little in the top octave for the encoder to spend bits on.
constexpr float MUSIC_QUALITY = 0.0f;

bool write(const soundgen::SoundRecipe& recipe, const std::filesystem::path& outDir,
           uint32_t serial) {
    const bool ogg = recipe.format == soundgen::SoundFormat::OggVorbis;
    const std::filesystem::path file = outDir / (recipe.name + (ogg ? ".ogg" : ".wav"));
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const soundgen::Track track = recipe.render();
    const bool written = ogg ? soundgen::writeOgg(file, track, MUSIC_QUALITY, serial)
                             : soundgen::writeWav(file, track);
    if (!written) std::cerr << "soundgen: cannot write " << file << "\n";
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"soundgen: writes the game's synthesized sounds"};
    std::filesystem::path outDir;
    app.add_option("output", outDir, "folder to write the sound files into")->required();
    CLI11_PARSE(app, argc, argv);

    std::vector<soundgen::SoundRecipe> recipes = soundgen::effectRecipes();
    for (auto& music : soundgen::musicRecipes()) recipes.push_back(std::move(music));
    uint32_t serial = 1;
    for (const soundgen::SoundRecipe& recipe : recipes) {
        if (!write(recipe, outDir, serial++)) return 2;
    }
    std::cout << "soundgen: wrote " << recipes.size() << " sounds to " << outDir << "\n";
    return 0;
}
