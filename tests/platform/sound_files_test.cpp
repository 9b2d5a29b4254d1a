// The shipped sounds: every effect the game names is a short mono WAV, every
// music track a stereo Ogg Vorbis of a minute or more that loops without a
// click, levels are set on purpose, and the files are exactly what the
// synthesizer writes today.
#include <SDL.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/audio_setup.h"
#include "audio/sound_names.h"
#include "levels.h"
#include "loudness.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Reads each shipped WAV through SDL and each Ogg track through vorbisfile into one common form, a
// float vector per channel, and measures length, peak, sample steps and loudness on that. Two name
// lists drive the tests, so a sound absent from them goes unchecked. The tests share no decoded
// data and can run in any order. The last one decodes nothing: it runs the generator into a
// scratch directory and compares raw bytes.
const fs::path SOUNDS_DIR = fs::path(TESSALOO_ASSETS_DIR) / "sounds";
constexpr int RATE = 44100;
// Allowed deviation either way, applied to each single file and again to the gap between the two
// averages.
constexpr double LOUDNESS_WINDOW_DB = 1.0;
constexpr uintmax_t MUSIC_BUDGET_BYTES = 4'000'000;

using Channels = std::vector<std::vector<float>>;

// Names come back without folder or extension, so callers add ".wav"; musicFiles() returns
// complete relative paths instead.
std::vector<std::string> effectNames() {
    using namespace tess::sound;
    std::vector<std::string> names;
    for (std::string_view name :
         {BUTTON, EXIT_POPUP, SELECT_ITEM, SELECT_WRONG, COMBO, EAT_STAR, SUGGEST_ITEMS, SWAP_ITEMS,
          MIX_ITEMS, BOMB_DEFUSE, BOMB_EXPLOSION, ROCKET_FLYING, ROCKET_EXPLOSION, COIN_UP,
          COIN_BLAST, TIMER_TICK}) {
        // emplace_back is needed because a string_view converts to std::string only explicitly;
        // push_back would not compile.
        names.emplace_back(name);
    }
    for (std::string_view step : COMBO_STEPS) names.emplace_back(step);
    return names;
}

std::vector<std::string> musicFiles() {
    std::vector<std::string> files;
    for (int i = 1; i <= tess::MUSIC_TRACK_COUNT; ++i)
        files.push_back("music/track" + std::to_string(i) + ".ogg");
    return files;
}

// ok stays false until a decoder has succeeded. After a failed open, channels is empty, so tests
// must assert ok before calling seconds(), which reads the first channel.
struct Decoded {
    int channelCount = 0;
    int rate = 0;
    Channels channels;
    bool ok = false;
};

Decoded decodeWav(const fs::path& file) {
    Decoded out;
    SDL_AudioSpec wav{};
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &bytes, &length)) return out;
    // Only signed 16-bit little-endian data counts as decoded, because the loop below reads the
    // buffer as int16_t.
    out.ok = wav.format == AUDIO_S16LSB;
    out.channelCount = wav.channels;
    out.rate = wav.freq;
    out.channels.assign(wav.channels, {});
    const auto* samples = reinterpret_cast<const int16_t*>(bytes);
    // length counts bytes, two to a sample, and samples are interleaved: in a stereo file samples
    // 0, 2, 4 go to channel 0 and 1, 3, 5 to channel 1. Dividing by 32768 maps -32768 to -1.0 and
    // 32767 to just under 1.0.
    for (Uint32 i = 0; i < length / 2; ++i)
        out.channels[i % wav.channels].push_back(static_cast<float>(samples[i]) / 32768.0f);
    SDL_FreeWAV(bytes);
    return out;
}

Decoded decodeOgg(const fs::path& file) {
    Decoded out;
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return out;
    const vorbis_info* info = ov_info(&vf, -1);
    out.channelCount = info->channels;
    out.rate = static_cast<int>(info->rate);
    out.channels.assign(static_cast<size_t>(info->channels), {});
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long frames = ov_read_float(&vf, &pcm, 4096, &section);
        // A negative result is a decoding error and leaves ok false; only reaching the end of the
        // stream, a result of 0, sets it.
        if (frames < 0) break;
        if (frames == 0) {
            out.ok = true;
            break;
        }
        // pcm points into the decoder's own buffers, which the next read may overwrite, so the
        // frames are copied out on each pass.
        for (int c = 0; c < info->channels; ++c)
            out.channels[static_cast<size_t>(c)].insert(out.channels[static_cast<size_t>(c)].end(),
                                                        pcm[c], pcm[c] + frames);
    }
    ov_clear(&vf);
    return out;
}

double seconds(const Decoded& d) {
    return static_cast<double>(d.channels.front().size()) / d.rate;
}

float peakOf(const Decoded& d) {
    float peak = 0;
    for (const auto& c : d.channels)
        for (float s : c) peak = std::max(peak, std::abs(s));
    return peak;
}

std::vector<char> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundFiles, EveryEffectIsAShortMonoWavAt44kHz) {
    for (const std::string& name : effectNames()) {
        const Decoded d = decodeWav(SOUNDS_DIR / (name + ".wav"));
        ASSERT_TRUE(d.ok) << name << ": " << SDL_GetError();
        EXPECT_EQ(d.channelCount, 1) << name;
        EXPECT_EQ(d.rate, RATE) << name;
        EXPECT_GT(seconds(d), 0.05) << name;
        EXPECT_LE(seconds(d), 1.5) << name;
        // The bound is strict, so one sample at 32767, -32767 or -32768 fails the file; 32766 is
        // the largest magnitude that passes.
        EXPECT_LT(peakOf(d), 32767.0f / 32768.0f) << name << " clips";
    }
}

// A click is a step between neighbouring samples that the music itself never
// takes: a note or a room tail cut off at the end of the file would be one.
TEST(SoundFiles, EveryTrackIsAStereoMinuteThatLoopsWithoutAJump) {
    uintmax_t totalBytes = 0;
    for (const std::string& file : musicFiles()) {
        totalBytes += fs::file_size(SOUNDS_DIR / file);
        const Decoded d = decodeOgg(SOUNDS_DIR / file);
        ASSERT_TRUE(d.ok) << file;
        EXPECT_EQ(d.channelCount, 2) << file;
        EXPECT_EQ(d.rate, RATE) << file;
        EXPECT_GE(seconds(d), 60.0) << file;
        EXPECT_LT(peakOf(d), 0.99f) << file << " clips";
        for (const auto& samples : d.channels) {
            std::vector<float> steps;
            for (size_t i = 1; i < samples.size(); ++i)
                steps.push_back(std::abs(samples[i] - samples[i - 1]));
            // Puts the 99.9th percentile step in its sorted place without a full sort. A 60-second
            // channel has 2,645,999 steps, so the index is 2,643,353 and 2,645 steps are at least
            // as large.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
            const float rareStep = steps[steps.size() * 999 / 1000];
            // Looping plays the first sample right after the last, so that step is held to the
            // channel's own threshold.
            EXPECT_LE(std::abs(samples.front() - samples.back()), rareStep) << file;
        }
    }
    EXPECT_LT(totalBytes, MUSIC_BUDGET_BYTES);
}

TEST(SoundFiles, MusicSitsSixteenDecibelsUnderTheEffects) {
    double effects = 0, music = 0;
    for (const std::string& name : effectNames()) {
        const double db =
            soundgen::loudnessDb(decodeWav(SOUNDS_DIR / (name + ".wav")).channels, RATE);
        EXPECT_NEAR(db, soundgen::EFFECT_LOUDNESS_DB, LOUDNESS_WINDOW_DB) << name;
        // Each file adds its share of the mean, so effects ends as the plain average of the
        // decibel values.
        effects += db / static_cast<double>(effectNames().size());
    }
    for (const std::string& file : musicFiles()) {
        const double db = soundgen::loudnessDb(decodeOgg(SOUNDS_DIR / file).channels, RATE);
        EXPECT_NEAR(db, soundgen::MUSIC_LOUDNESS_DB, LOUDNESS_WINDOW_DB) << file;
        music += db / static_cast<double>(musicFiles().size());
    }
    EXPECT_NEAR(effects - music, 16.0, LOUDNESS_WINDOW_DB);
}

TEST(SoundFiles, ShippedFilesMatchTheSynthesizer) {
    const tess::test::TempDir scratch("tessaloo-sounds");
    const fs::path out = scratch.path() / "sounds";
    // The single quotes keep a path with spaces as one shell argument. scratch must live until the
    // comparisons below are done, since the output lies inside it.
    const std::string command = "'" TESSALOO_SOUNDGEN_PATH "' '" + out.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> files = musicFiles();
    for (const std::string& name : effectNames()) files.push_back(name + ".wav");
    for (const std::string& file : files) {
        EXPECT_EQ(bytesOf(out / file), bytesOf(SOUNDS_DIR / file))
            << file << ": run the 'sounds' target to refresh assets/sounds";
    }
}

}  // namespace
