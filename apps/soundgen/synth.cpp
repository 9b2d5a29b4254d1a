/*
 * Renders tones and noise by summing them sample by sample into a track's float channels. Each
 * voice is an oscillator or filtered noise times an envelope, weighted by its pan and written
 * through one mixing step that wraps or drops what falls outside the track. Sums are not clipped,
 * so levels can be set afterwards by scaling the whole mix. The noise generator's state lives in
 * the track, so the order in which noises are added changes the samples.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace soundgen {
namespace {

constexpr double TAU = 2 * std::numbers::pi;
// Every sound ends with a short fade so no clip ends on a click.
constexpr double END_FADE_SECONDS = 0.01;

// One cycle of a sine, read with linear interpolation: far cheaper than the
// library's sine per sample, and the same on every processor.
constexpr size_t SINE_TABLE_SIZE = 4096;

const std::vector<float>& sineTable() {
    static const std::vector<float> table = [] {
        // One entry more than the cycle has steps, so interpolation can read `i + 1` in the last
        // step.
        std::vector<float> t(SINE_TABLE_SIZE + 1);
        for (size_t i = 0; i <= SINE_TABLE_SIZE; ++i)
            t[i] = static_cast<float>(std::sin(TAU * static_cast<double>(i) / SINE_TABLE_SIZE));
        return t;
    }();
    return table;
}

// Takes cycles, not radians, and negative ones too: -0.25 becomes 0.75 and reads -1. A tiny
// negative input can round up to a full cycle, which the cap on `i` keeps inside the table.
double sineOf(double cycles) {
    const double x = (cycles - std::floor(cycles)) * SINE_TABLE_SIZE;
    const size_t i = std::min(static_cast<size_t>(x), SINE_TABLE_SIZE - 1);
    const double frac = x - static_cast<double>(i);
    const std::vector<float>& table = sineTable();
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// The correction that rounds a step of height 2 at phase 0 over one sample
// either side; `step` is the phase advance per sample.
double polyBlep(double t, double step) {
    // Just after the step the correction runs from -1 back to 0; the branch below mirrors it,
    // rising from 0 to 1 just before. Added to a jump from -1 to 1, both sides meet at 0.
    if (t < step) {
        const double x = t / step;
        return x + x - x * x - 1;
    }
    if (t > 1 - step) {
        const double x = (t - 1) / step;
        return x * x + x + x + 1;
    }
    return 0;
}

// Corrects two edges: the rise at phase 0 and the fall at `width`, whose own phase is wrapped back
// into 0 … 1. At width 0.25 the plain wave averages -0.5, so centring leaves levels of 1.5 and
// -0.5.
double pulse(double t, double width, double step) {
    double value = t < width ? 1 : -1;
    value += polyBlep(t, step);
    double fall = t - width;
    fall -= std::floor(fall);
    value -= polyBlep(fall, step);
    // Centred, so narrow pulses carry no offset.
    return value - (2 * width - 1);
}

double waveAt(Wave wave, double phase, double step) {
    const double t = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return sineOf(t);
        case Wave::Triangle:
            return 4 * std::abs(t - 0.5) - 1;
        case Wave::Square:
            return 0.7 * pulse(t, 0.5, step);
        case Wave::Saw:
            // The saw drops from 1 to -1 where the phase wraps, so the correction is subtracted.
            return 2 * t - 1 - polyBlep(t, step);
        case Wave::Pulse25:
            return 0.6 * pulse(t, 0.25, step);
        case Wave::Pulse12:
            return 0.5 * pulse(t, 0.125, step);
    }
    return 0;
}

// Walks an attack-decay envelope sample by sample: a linear rise, an
// exponential fall and a short fade before the end.
class Envelope {
  public:
    Envelope(double length, double attack, double decay)
        : length_(length), attack_(attack), fallStep_(std::exp(-decay / SAMPLE_RATE)) {}

    // Call once per sample, in order: the fall advances with each call, while the rise and end
    // fade follow `t`. The fall starts with the first sample, not after the attack; a decay of 8
    // reaches about 37 % after 0.125 s.
    double next(double t) {
        const double rise = attack_ > 0 ? std::min(t / attack_, 1.0) : 1.0;
        const double end = std::clamp((length_ - t) / END_FADE_SECONDS, 0.0, 1.0);
        const double value = rise * fall_ * end;
        fall_ *= fallStep_;
        return value;
    }

  private:
    double length_;
    double attack_;
    double fallStep_;
    double fall_ = 1;
};

}  // namespace

// At least one channel is kept because the frame count is read from the first.
Track::Track(float seconds, bool wrap, int channels)
    : channels_(static_cast<size_t>(std::max(channels, 1)),
                std::vector<float>(static_cast<size_t>(std::lround(seconds * SAMPLE_RATE)), 0.0f)),
      wrap_(wrap) {}

Track::Placement Track::place(float pan) const {
    if (channels_.size() == 1) return {1, 0};
    // Constant-power panning keeps a voice equally loud wherever it sits.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * std::numbers::pi / 4;
    // The centre gives each side 0.707; -1 gives 1 and 0.
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

void Track::mix(long index, float value, Placement at) {
    const long n = static_cast<long>(frameCount());
    // `%` keeps the sign in C++, hence the second round: with 10 frames, index -3 lands on 7.
    if (wrap_) index = ((index % n) + n) % n;
    if (index < 0 || index >= n) return;
    channels_[0][static_cast<size_t>(index)] += value * at.left;
    if (channels_.size() > 1) channels_[1][static_cast<size_t>(index)] += value * at.right;
}

void Track::add(const Tone& tone) {
    const long first = std::lround(tone.start * SAMPLE_RATE);
    const long count = std::lround(tone.length * SAMPLE_RATE);
    if (count <= 0) return;
    // The ratio per sample that multiplies up to the whole glide, so both pitches must be above
    // zero. From 440 to 880 Hz the halfway pitch is 622 Hz.
    const double glideStep = std::pow(static_cast<double>(tone.toHz) / tone.fromHz, 1.0 / count);
    double hz = tone.fromHz;
    double phase = 0;
    double modulatorPhase = 0;
    double index = tone.fmIndex;
    const double indexStep = std::exp(-tone.fmDecay / SAMPLE_RATE);
    Envelope envelope(tone.length, tone.attack, tone.decay);
    const Placement at = place(tone.pan);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double vibrato =
            tone.vibratoDepth > 0 ? 1 + tone.vibratoDepth * sineOf(tone.vibratoHz * t) : 1;
        const double step = hz * vibrato / SAMPLE_RATE;
        // Summing steps, rather than multiplying pitch by time, keeps the wave continuous while
        // glide and vibrato change the pitch.
        phase += step;
        double read = phase;
        if (tone.fmRatio > 0) {
            modulatorPhase += step * tone.fmRatio;
            // The index is in radians and the phase in cycles, hence the division.
            read += index * sineOf(modulatorPhase) / TAU;
            index *= indexStep;
        }
        hz *= glideStep;
        mix(first + i,
            static_cast<float>(tone.gain * envelope.next(t) * waveAt(tone.wave, read, step)), at);
    }
}

void Track::add(const Noise& noise) {
    const long first = std::lround(noise.start * SAMPLE_RATE);
    const long count = std::lround(noise.length * SAMPLE_RATE);
    Envelope envelope(noise.length, noise.attack, noise.decay);
    const Placement at = place(noise.pan);
    // Worked out once for a steady cutoff, sparing an exponential per sample; 4000 Hz gives about
    // 0.43.
    const double steadyK = 1 - std::exp(-TAU * noise.fromHz / SAMPLE_RATE);
    double low = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        noiseState_ = noiseState_ * 1664525u + 1013904223u;
        // The upper 24 bits of the state, mapped to -1 up to just below 1.
        const double white = static_cast<double>(noiseState_ >> 8) / 8388608.0 - 1.0;
        const double cutoff = noise.fromHz + (noise.toHz - noise.fromHz) * t / noise.length;
        const double k =
            noise.fromHz == noise.toHz ? steadyK : 1 - std::exp(-TAU * cutoff / SAMPLE_RATE);
        // Moves the share `k` of the way to the new sample; what the low-pass leaves behind is the
        // high-pass output.
        low += k * (white - low);
        const double value = noise.highPass ? white - low : low;
        mix(first + i, static_cast<float>(noise.gain * envelope.next(t) * value), at);
    }
}

void Track::scale(float gain) {
    for (auto& samples : channels_)
        for (float& s : samples) s *= gain;
}

float Track::peak() const {
    float loudest = 0;
    for (const auto& samples : channels_)
        for (float s : samples) loudest = std::max(loudest, std::abs(s));
    return loudest;
}

void Track::normalize(float peak) {
    const float loudest = this->peak();
    // One gain for all channels keeps the stereo balance; a silent track is left alone rather than
    // divided by zero.
    if (loudest > 0) scale(peak / loudest);
}

// Note 69 is 440 Hz and 12 notes double the pitch, so note 60 is about 261.6 Hz.
float noteHz(int midiNote) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

}  // namespace soundgen
