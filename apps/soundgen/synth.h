// A small synthesizer for the game's sounds: float samples at 44 100 Hz, mono
// or stereo, tones with pitch glides and envelopes, filtered noise, each placed
// in the stereo field. Deterministic: the same code writes the same samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int SAMPLE_RATE = 44100;

// Saw, Square and the narrow pulses are band-limited at their edges (PolyBLEP),
// so high notes do not fold back into the audible range as noise.
enum class Wave { Sine, Triangle, Square, Saw, Pulse25, Pulse12 };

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
    float pan = 0;           // -1 left … 1 right; a mono track ignores it
    // Frequency modulation by a sine at `fmRatio` × the pitch (0: none), of depth
    // `fmIndex` that decays at `fmDecay` per second: bells, plucks, electric pianos.
    float fmRatio = 0;
    float fmIndex = 0;
    float fmDecay = 0;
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
    float pan = 0;
    // What is above the cutoff instead of below it: hats and shakers.
    bool highPass = false;
};

class Track {
  public:
    // `wrap` mixes what runs past the end back into the start, for seamless loops.
    Track(float seconds, bool wrap, int channels = 1);

    void add(const Tone& tone);
    void add(const Noise& noise);
    // Multiplies every sample by `gain`.
    void scale(float gain);
    // Scales the mix so its loudest sample reaches `peak`.
    void normalize(float peak);

    int channelCount() const { return static_cast<int>(channels_.size()); }
    size_t frameCount() const { return channels_.front().size(); }
    bool wraps() const { return wrap_; }
    const std::vector<std::vector<float>>& channels() const { return channels_; }
    const std::vector<float>& channel(int c) const { return channels_[static_cast<size_t>(c)]; }
    std::vector<float>& channel(int c) { return channels_[static_cast<size_t>(c)]; }
    // The largest absolute sample of any channel.
    float peak() const;

  private:
    struct Placement {
        float left;
        float right;  // unused on a mono track
    };
    Placement place(float pan) const;
    void mix(long index, float value, Placement at);

    std::vector<std::vector<float>> channels_;
    bool wrap_;
    uint32_t noiseState_ = 0x9e3779b9u;
};

float noteHz(int midiNote);

}  // namespace soundgen
