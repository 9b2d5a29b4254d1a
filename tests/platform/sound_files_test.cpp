// The shipped sounds: every effect the game names is a short mono WAV that
// ends in a fade, every music track a stereo Ogg Vorbis of two minutes that
// loops without a click, is loud and bright enough to be heard on a phone,
// rarely repeats a bar and sounds unlike the other tracks; levels are set on
// the standard meter, and the files are exactly what the synthesizer writes today.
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
#include "music_tempo.h"
#include "repetition.h"
#include "frequency_balance.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The path comes from a macro set at build time, so the tests read the assets folder itself,
// whatever directory they are run from.
const fs::path SOUNDS_DIR = fs::path(TESSALOO_ASSETS_DIR) / "sounds";
constexpr int RATE = 44100;
// What a player must hear: the table every track and effect is held to.
constexpr double PLAYED_MUSIC_LUFS = -20, PLAYED_MUSIC_WINDOW_LU = 2;
// With the music window above, played music may sit between -22 and -18 LUFS and an effect's
// loudest moment between -17 and -11, so the two ranges never meet: the quietest allowed effect is
// still 1 LU over the loudest allowed track. Widening either window closes that gap.
constexpr double EFFECT_MOMENTARY_LUFS = -14, EFFECT_WINDOW_LU = 3;
constexpr double PHONE_LOSS_MAX_LU = 8;
constexpr double MIN_CENTROID_HZ = 800;
constexpr double MIN_PRESENCE_SHARE = 0.03;  // 2-8 kHz
constexpr double MAX_HARSH_SHARE = 0.10;     // 2-5 kHz
constexpr double MIN_TRACK_SECONDS = 120;
constexpr double MIN_DISTINCT_BARS = 0.75;
constexpr double MAX_SPECTRA_CORRELATION = 0.85;
constexpr double EFFECT_MAX_TRUE_PEAK_DBTP = -1;
constexpr double EFFECT_END_MAX_DBFS = -40;
// Over the minimum 120 seconds this allows 40 kbit/s on average; a longer track has to be encoded
// leaner still.
constexpr uintmax_t TRACK_BUDGET_BYTES = 600'000;  // one track streams on a phone's connection

using soundgen::Channels;

// Names come back without a folder or extension, so callers add ".wav". An effect missing from
// this list is checked by none of the tests below.
std::vector<std::string> effectNames() {
    using namespace tess::sound;
    std::vector<std::string> names;
    for (std::string_view name :
         {BUTTON, EXIT_POPUP, SELECT_ITEM, SELECT_WRONG, COMBO, EAT_STAR, SUGGEST_ITEMS, SWAP_ITEMS,
          MIX_ITEMS, BOMB_DEFUSE, BOMB_EXPLOSION, ROCKET_FLYING, ROCKET_EXPLOSION, COIN_UP,
          COIN_BLAST, TIMER_TICK}) {
        names.emplace_back(name);
    }
    for (std::string_view step : COMBO_STEPS) names.emplace_back(step);
    return names;
}

// Files are numbered from 1 while the returned vector counts from 0: index 0 is track1.ogg. The
// bar lengths looked up by index further down rely on this order.
std::vector<std::string> musicFiles() {
    std::vector<std::string> files;
    for (int i = 1; i <= tess::MUSIC_TRACK_COUNT; ++i)
        files.push_back("music/track" + std::to_string(i) + ".ogg");
    return files;
}

// Samples are split into one vector per channel, in floats where full scale is 1. When a file
// cannot be opened, ok stays false and channels stays empty, so check ok before calling seconds(),
// which needs a first channel and a rate.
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
    // The loop below reads 16-bit samples whatever the header says, so the values mean something
    // only when this is true.
    out.ok = wav.format == AUDIO_S16LSB;
    out.channelCount = wav.channels;
    out.rate = wav.freq;
    out.channels.assign(wav.channels, {});
    const auto* samples = reinterpret_cast<const int16_t*>(bytes);
    // The length is in bytes, two to a sample, and channels are interleaved: in a stereo file
    // samples 0, 1, 2, 3 go to channels 0, 1, 0, 1. Dividing by 32768 maps the lowest sample to
    // exactly -1 and the highest to just under 1.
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
    // Each read yields at most 4096 frames, often fewer, so only a return of 0 means the end. A
    // negative return is a decoding error and leaves ok false, though the frames read so far are
    // kept. The buffer behind pcm belongs to the decoder, hence the copy before the next read.
    for (;;) {
        float** pcm = nullptr;
        const long frames = ov_read_float(&vf, &pcm, 4096, &section);
        if (frames < 0) break;
        if (frames == 0) {
            out.ok = true;
            break;
        }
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

// Binary mode keeps the bytes as they are on disk, which the exact comparison with the
// synthesizer's output depends on.
std::vector<char> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The floor turns silence into -200 dB instead of minus infinity. An amplitude of 0.01 gives -40
// dB, the limit for an effect's ending.
double dbfs(float amplitude) {
    return 20 * std::log10(std::max(amplitude, 1e-10f));
}

// At 44100 Hz, 0.01 s is the last 441 samples. A channel shorter than that is scanned whole;
// without the min, the unsigned subtraction would wrap round to a huge index.
float tailPeak(const Decoded& d, double seconds) {
    const size_t count = static_cast<size_t>(seconds * d.rate);
    float peak = 0;
    for (const auto& c : d.channels)
        for (size_t i = c.size() - std::min(count, c.size()); i < c.size(); ++i)
            peak = std::max(peak, std::abs(c[i]));
    return peak;
}

struct Track {
    std::string file;
    Decoded sound;
};

// Decoding minutes of audio is slow, so it happens once, on the first call, and the music tests in
// the same process share the result. Tracks keep the order of musicFiles().
const std::vector<Track>& decodedMusic() {
    static const std::vector<Track> tracks = [] {
        std::vector<Track> out;
        for (const std::string& file : musicFiles())
            out.push_back({file, decodeOgg(SOUNDS_DIR / file)});
        return out;
    }();
    return tracks;
}

TEST(SoundFiles, EveryEffectIsAShortMonoWavThatEndsInAFade) {
    for (const std::string& name : effectNames()) {
        const Decoded d = decodeWav(SOUNDS_DIR / (name + ".wav"));
        // This has to stop the test, since seconds() below reads the first channel.
        ASSERT_TRUE(d.ok) << name << ": " << SDL_GetError();
        EXPECT_EQ(d.channelCount, 1) << name;
        EXPECT_EQ(d.rate, RATE) << name;
        EXPECT_GT(seconds(d), 0.05) << name;
        EXPECT_LE(seconds(d), 1.5) << name;
        EXPECT_NEAR(soundgen::maxMomentaryLoudness(d.channels, RATE), EFFECT_MOMENTARY_LUFS,
                    EFFECT_WINDOW_LU)
            << name;
        EXPECT_LE(soundgen::truePeakDb(d.channels), EFFECT_MAX_TRUE_PEAK_DBTP) << name;
        EXPECT_LT(dbfs(tailPeak(d, 0.01)), EFFECT_END_MAX_DBFS) << name << " is cut, not faded";
    }
}

// A click is a step between neighbouring samples that the music itself never
// takes: a note or a room tail cut off at the end of the file would be one.
TEST(SoundFiles, EveryTrackIsAStereoTwoMinutesThatLoopsWithoutAJump) {
    for (const auto& [file, d] : decodedMusic()) {
        ASSERT_TRUE(d.ok) << file;
        EXPECT_LE(fs::file_size(SOUNDS_DIR / file), TRACK_BUDGET_BYTES) << file;
        EXPECT_EQ(d.channelCount, 2) << file;
        EXPECT_EQ(d.rate, RATE) << file;
        EXPECT_GE(seconds(d), MIN_TRACK_SECONDS) << file;
        EXPECT_LT(peakOf(d), 0.99f) << file << " clips";
        for (const auto& samples : d.channels) {
            std::vector<float> steps;
            for (size_t i = 1; i < samples.size(); ++i)
                steps.push_back(std::abs(samples[i] - samples[i - 1]));
            // This finds the step that 99.9% of the steps do not exceed, without a full sort. In a
            // 120-second channel about 5,300 of 5.3 million steps are larger. The jump from the
            // last sample back to the first may not exceed it, so the seam stays within what the
            // channel does elsewhere.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
            const float rareStep = steps[steps.size() * 999 / 1000];
            EXPECT_LE(std::abs(samples.front() - samples.back()), rareStep) << file;
        }
    }
}

TEST(SoundFiles, MusicIsHeardAtItsLevelOnAPhoneAndUnderTheEffects) {
    // The playback volume becomes a gain in decibels that is added to the file's loudness: a
    // volume of 0.5 would lower it by about 6 dB.
    const double played = 20 * std::log10(static_cast<double>(tess::MUSIC_TRACK_VOLUME));
    double loudestMusic = -100;
    for (const auto& [file, d] : decodedMusic()) {
        const double lufs = soundgen::integratedLoudness(d.channels, RATE);
        EXPECT_NEAR(lufs + played, PLAYED_MUSIC_LUFS, PLAYED_MUSIC_WINDOW_LU) << file;
        // The playback volume is left out here because it would lower both figures alike and
        // cancel in the difference.
        const double phone =
            soundgen::integratedLoudness(soundgen::throughPhoneSpeaker(d.channels, RATE), RATE);
        EXPECT_LE(lufs - phone, PHONE_LOSS_MAX_LU) << file << " vanishes on a phone speaker";
        loudestMusic = std::max(loudestMusic, lufs + played);
    }
    double quietestEffect = 0;
    for (const std::string& name : effectNames()) {
        const Decoded d = decodeWav(SOUNDS_DIR / (name + ".wav"));
        quietestEffect = std::min(quietestEffect, soundgen::maxMomentaryLoudness(d.channels, RATE));
    }
    EXPECT_GT(quietestEffect, loudestMusic) << "an effect would drown in the music";
}

TEST(SoundFiles, MusicIsBrightWithoutHarshness) {
    for (const auto& [file, d] : decodedMusic()) {
        const soundgen::Spectrum spectrum = soundgen::longTermSpectrum(d.channels, RATE);
        EXPECT_GE(soundgen::spectralCentroid(spectrum), MIN_CENTROID_HZ) << file;
        // The harsh band lies inside the presence band, so the two limits work together: 12% of
        // the energy between 5 and 8 kHz passes both, while 12% between 2 and 5 kHz fails the
        // second.
        EXPECT_GE(soundgen::bandShare(spectrum, 2000, 8000), MIN_PRESENCE_SHARE) << file;
        EXPECT_LT(soundgen::bandShare(spectrum, 2000, 5000), MAX_HARSH_SHARE) << file;
    }
}

TEST(SoundFiles, TracksRarelyRepeatABarAndSoundUnlikeEachOther) {
    const std::vector<Track>& tracks = decodedMusic();
    std::vector<soundgen::Spectrum> spectra;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const Decoded& d = tracks[i].sound;
        EXPECT_GE(soundgen::distinctBarShare(d.channels, RATE, soundgen::barSecondsOf(i)),
                  MIN_DISTINCT_BARS)
            << tracks[i].file;
        spectra.push_back(soundgen::longTermSpectrum(d.channels, RATE));
    }
    // Starting b after a compares each pair once and no track with itself.
    for (size_t a = 0; a < spectra.size(); ++a)
        for (size_t b = a + 1; b < spectra.size(); ++b)
            EXPECT_LE(soundgen::spectraCorrelation(spectra[a], spectra[b]), MAX_SPECTRA_CORRELATION)
                << tracks[a].file << " sounds like " << tracks[b].file;
}

TEST(SoundFiles, ShippedFilesMatchTheSynthesizer) {
    const tess::test::TempDir scratch("tessaloo-sounds");
    const fs::path out = scratch.path() / "sounds";
    // The single quotes keep paths with spaces whole. Only standard output is discarded, so the
    // synthesizer's error messages still reach the test log.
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
