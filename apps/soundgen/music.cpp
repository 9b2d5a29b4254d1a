// The music: eight loops of two bars each, every one in its own key, scale,
// chord progression and tune, written so the end runs into the start.
#include <algorithm>
#include <array>
#include <string>

#include "sound_bank.h"

namespace soundgen {
namespace {

constexpr float LOOP_SECONDS = 4.0f;
constexpr float BEAT = 0.5f;  // 120 beats a minute, eight beats a loop
constexpr float STEP = BEAT / 2;
constexpr int STEPS = 16;
constexpr float MUSIC_PEAK = 0.6f;

struct Style {
    int root;                   // MIDI note of the key
    bool minor;                 // minor or major pentatonic
    std::array<int, 4> chords;  // scale degrees of the four chords
    Wave lead;
    uint32_t seed;
};

constexpr std::array<Style, 8> STYLES = {{
    {60, false, {0, 3, 4, 3}, Wave::Triangle, 11},
    {57, true, {0, 2, 3, 4}, Wave::Sine, 23},
    {62, false, {0, 4, 1, 3}, Wave::Square, 37},
    {55, false, {0, 3, 0, 4}, Wave::Triangle, 41},
    {64, true, {0, 3, 2, 4}, Wave::Sine, 53},
    {58, false, {0, 1, 3, 4}, Wave::Triangle, 67},
    {53, true, {0, 4, 3, 2}, Wave::Square, 79},
    {59, false, {0, 2, 4, 3}, Wave::Sine, 83},
}};

int scaleNote(const Style& s, int degree) {
    static constexpr std::array<int, 5> MAJOR = {0, 2, 4, 7, 9};
    static constexpr std::array<int, 5> MINOR = {0, 3, 5, 7, 10};
    const auto& steps = s.minor ? MINOR : MAJOR;
    const int octave = degree >= 0 ? degree / 5 : (degree - 4) / 5;
    const int index = degree - octave * 5;
    return s.root + 12 * octave + steps[static_cast<size_t>(index)];
}

Track renderTrack(const Style& s) {
    Track t(LOOP_SECONDS, true);
    uint32_t state = s.seed;
    auto next = [&state](uint32_t range) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % range;
    };
    for (int bar = 0; bar < 4; ++bar) {
        const float at = static_cast<float>(bar) * 2 * BEAT;
        const int degree = s.chords[static_cast<size_t>(bar)];
        const int bass = scaleNote(s, degree) - 24;
        t.add(Tone{at, BEAT * 0.9f, noteHz(bass), noteHz(bass), Wave::Triangle, 0.45f, 0.01f, 2});
        t.add(Tone{at + BEAT, BEAT * 0.9f, noteHz(bass + 12), noteHz(bass + 12), Wave::Triangle,
                   0.3f, 0.01f, 3});
        for (int voice : {0, 2, 4}) {
            const float hz = noteHz(scaleNote(s, degree + voice) - 12);
            t.add(Tone{at, 2 * BEAT, hz, hz, Wave::Sine, 0.12f, 0.08f, 0.8f});
        }
    }
    int degree = 5 + static_cast<int>(next(5));
    for (int step = 0; step < STEPS; ++step) {
        const float at = static_cast<float>(step) * STEP;
        // Percussion: a soft kick on the beat, a hat between.
        if (step % 2 == 0) t.add(Tone{at, 0.12f, 120, 45, Wave::Sine, 0.5f, 0.001f, 25});
        t.add(Noise{at + (step % 2 ? 0.0f : STEP * 0.5f), 0.05f, 0.12f, 0.001f, 60, 7000, 7000});
        // The tune walks the scale; a few steps rest.
        if (next(5) == 0) continue;
        degree += static_cast<int>(next(5)) - 2;
        degree = std::max(3, std::min(degree, 12));
        const float hz = noteHz(scaleNote(s, degree));
        t.add(Tone{at, STEP * 1.6f, hz, hz, s.lead, 0.28f, 0.005f, 5, 5, 0.004f});
    }
    t.normalize(MUSIC_PEAK);
    return t;
}

}  // namespace

std::vector<SoundRecipe> musicRecipes() {
    std::vector<SoundRecipe> recipes;
    for (size_t i = 0; i < STYLES.size(); ++i) {
        recipes.push_back({"music/track" + std::to_string(i + 1),
                           [style = STYLES[i]] { return renderTrack(style); }});
    }
    return recipes;
}

}  // namespace soundgen
