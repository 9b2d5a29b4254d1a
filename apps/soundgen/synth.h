// A tiny synthesizer for the game's sounds: mono float samples at 22 050 Hz,
// tones with pitch glides and envelopes, filtered noise, and a 16-bit WAV
// writer. Deterministic: the same code writes the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace soundgen {

inline constexpr int SAMPLE_RATE = 22050;

enum class Wave { Sine, Triangle, Square, Saw };

struct Tone {
    float start = 0;      // seconds
    float length = 0.2f;  // seconds, release included
    float fromHz = 440;
    float toHz = 440;  // the pitch glides exponentially from fromHz
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    float attack = 0.005f;
    float decay = 8;  // exponential decay rate per second; 0 holds the level
    float vibratoHz = 0;
    float vibratoDepth = 0;  // share of the pitch
};

struct Noise {
    float start = 0;
    float length = 0.3f;
    float gain = 0.5f;
    float attack = 0.002f;
    float decay = 10;
    // One-pole low-pass cutoff, gliding from fromHz to toHz.
    float fromHz = 4000;
    float toHz = 4000;
};

class Track {
  public:
    // `wrap` mixes what runs past the end back into the start, for seamless loops.
    Track(float seconds, bool wrap);

    void add(const Tone& tone);
    void add(const Noise& noise);
    // Scales the mix so its loudest sample reaches `peak`.
    void normalize(float peak);
    const std::vector<float>& samples() const { return samples_; }

  private:
    void mix(long index, float value);

    std::vector<float> samples_;
    bool wrap_;
    uint32_t noiseState_ = 0x9e3779b9u;
};

// Writes 16-bit PCM mono; false when the file cannot be written.
bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples);

float noteHz(int midiNote);

}  // namespace soundgen
