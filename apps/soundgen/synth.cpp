#include "synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace soundgen {
namespace {

constexpr float TAU = 2 * std::numbers::pi_v<float>;
// Every sound ends with a short fade so no clip ends on a click.
constexpr float END_FADE_SECONDS = 0.01f;

float waveAt(Wave wave, float phase) {
    const float t = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(TAU * t);
        case Wave::Triangle:
            return 4 * std::abs(t - 0.5f) - 1;
        case Wave::Square:
            return t < 0.5f ? 0.7f : -0.7f;
        case Wave::Saw:
            return 2 * t - 1;
    }
    return 0;
}

float envelope(float t, float length, float attack, float decay) {
    if (t < 0 || t >= length) return 0;
    const float rise = attack > 0 ? std::min(t / attack, 1.0f) : 1.0f;
    const float fall = std::exp(-decay * t);
    const float end = std::clamp((length - t) / END_FADE_SECONDS, 0.0f, 1.0f);
    return rise * fall * end;
}

void put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

Track::Track(float seconds, bool wrap)
    : samples_(static_cast<size_t>(std::lround(seconds * SAMPLE_RATE)), 0.0f), wrap_(wrap) {}

void Track::mix(long index, float value) {
    const long n = static_cast<long>(samples_.size());
    if (wrap_) index = ((index % n) + n) % n;
    if (index >= 0 && index < n) samples_[static_cast<size_t>(index)] += value;
}

void Track::add(const Tone& tone) {
    const long first = std::lround(tone.start * SAMPLE_RATE);
    const long count = std::lround(tone.length * SAMPLE_RATE);
    const float ratio = tone.toHz / tone.fromHz;
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        const float glide = tone.fromHz * std::pow(ratio, t / tone.length);
        const float vibrato = 1 + tone.vibratoDepth * std::sin(TAU * tone.vibratoHz * t);
        phase += glide * vibrato / SAMPLE_RATE;
        mix(first + i, tone.gain * envelope(t, tone.length, tone.attack, tone.decay) *
                           waveAt(tone.wave, static_cast<float>(phase)));
    }
}

void Track::add(const Noise& noise) {
    const long first = std::lround(noise.start * SAMPLE_RATE);
    const long count = std::lround(noise.length * SAMPLE_RATE);
    float low = 0;
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        noiseState_ = noiseState_ * 1664525u + 1013904223u;
        const float white = static_cast<float>(noiseState_ >> 8) / 8388608.0f - 1.0f;
        const float cutoff = noise.fromHz + (noise.toHz - noise.fromHz) * t / noise.length;
        const float k = 1 - std::exp(-TAU * cutoff / SAMPLE_RATE);
        low += k * (white - low);
        mix(first + i, noise.gain * envelope(t, noise.length, noise.attack, noise.decay) * low);
    }
}

void Track::normalize(float peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0) return;
    for (float& s : samples_) s *= peak / loudest;
}

bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, SAMPLE_RATE);
    put32(out, SAMPLE_RATE * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : samples) {
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
        put16(out, static_cast<uint16_t>(v));
    }
    return static_cast<bool>(out);
}

float noteHz(int midiNote) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

}  // namespace soundgen
