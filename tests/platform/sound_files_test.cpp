// Every sound the game names has a shipped WAV, and the shipped files are
// exactly what the synthesizer writes today.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/audio_setup.h"
#include "audio/sound_names.h"

namespace {

namespace fs = std::filesystem;

const fs::path SOUNDS_DIR = fs::path(TESSALOO_ASSETS_DIR) / "sounds";

std::vector<std::string> everyClipName() {
    using namespace tess::sound;
    std::vector<std::string> names;
    for (std::string_view name : {BUTTON, EXIT_POPUP, SELECT_ITEM, SELECT_WRONG, COMBO, EAT_STAR,
                                  SUGGEST_ITEMS, SWAP_ITEMS, MIX_ITEMS, BOMB_DEFUSE, BOMB_EXPLOSION,
                                  ROCKET_FLYING, ROCKET_EXPLOSION, COIN_UP, COIN_BLAST}) {
        names.emplace_back(name);
    }
    for (std::string_view step : COMBO_STEPS) names.emplace_back(step);
    for (int i = 1; i <= tess::MUSIC_TRACK_COUNT; ++i)
        names.push_back("music/track" + std::to_string(i));
    return names;
}

std::vector<char> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundFiles, EveryClipIsASmallMonoWav) {
    EXPECT_GE(tess::MUSIC_TRACK_COUNT, 6);
    for (const std::string& name : everyClipName()) {
        const fs::path file = SOUNDS_DIR / (name + ".wav");
        SDL_AudioSpec audio{};
        Uint8* samples = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV(file.c_str(), &audio, &samples, &bytes), nullptr)
            << file << ": " << SDL_GetError();
        EXPECT_EQ(audio.channels, 1) << name;
        EXPECT_EQ(audio.freq, 22050) << name;
        EXPECT_EQ(audio.format, AUDIO_S16LSB) << name;
        const double seconds = bytes / 2.0 / audio.freq;
        EXPECT_GT(seconds, 0.05) << name;
        EXPECT_LE(seconds, name.starts_with("music/") ? 8.0 : 1.5) << name;
        SDL_FreeWAV(samples);
    }
}

TEST(SoundFiles, ShippedFilesMatchTheSynthesizer) {
    const fs::path out =
        fs::temp_directory_path() / ("tessaloo-sounds-" + std::to_string(::getpid()));
    const std::string command = "'" TESSALOO_SOUNDGEN_PATH "' '" + out.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const std::string& name : everyClipName()) {
        EXPECT_EQ(bytesOf(out / (name + ".wav")), bytesOf(SOUNDS_DIR / (name + ".wav")))
            << name << ": run the 'sounds' target to refresh assets/sounds";
    }
    fs::remove_all(out);
}

}  // namespace
