// The music: eight tracks of two minutes or more, one for each stage of the
// map, calm for the early stages and livelier later. Each has its own key,
// mode, tempo and instruments — its own lead, counter-melody, texture and
// drum colour — and a form of many sections (an intro, the theme, a contrast,
// a breakdown, reprises) whose every pass is varied, ending in a turnaround
// whose last bar runs into the intro, so the track loops without a seam.
#include <algorithm>
#include <cmath>
#include <string>

#include "levels.h"
#include "music_score.h"
#include "music_tempo.h"
#include "reverb.h"
#include "sound_bank.h"

namespace soundgen {
namespace {

using enum SectionKind;

constexpr float MIN_TRACK_SECONDS = 121;

// Instruments: wave, gain, attack, decay, FM ratio, FM index, FM decay, vibrato, octave;
// then the bass's wave, gain and depth, the pads' gain, and the kit.
const std::vector<Style>& styles() {
    static const std::vector<Style> STYLES = {
        // Sunny Meadow: an easy stroll in C major on a marimba, a flute answering.
        {60,
         Mode::Major,
         TRACK_BPM[0],
         {0, 5, 3, 4},
         {3, 0, 3, 4},
         {Wave::Sine, 0.30f, 0.003f, 5, 4, 1.6f, 14, 0, 1},
         {Wave::Triangle, 0.16f, 0.04f, 1.2f, 0, 0, 0, 0.005f, 0},
         {Wave::Pulse25, 0.05f, 0.003f, 9, 0, 0, 0, 0, 0},
         Wave::Triangle,
         0.22f,
         false,
         0.025f,
         {8000, 0.05f, 0.03f, 0.3f, 0.08f},
         0.15f,
         0,
         0.3f,
         11},
        // Bamboo Grove: a quiet song in A minor for flute over a plucked koto.
        {57,
         Mode::Minor,
         TRACK_BPM[1],
         {0, 5, 2, 6},
         {3, 0, 4, 4},
         {Wave::Triangle, 0.24f, 0.05f, 0.8f, 0, 0, 0, 0.007f, 1},
         {Wave::Sine, 0.18f, 0.002f, 4, 3, 2.5f, 9, 0, 0},
         {Wave::Sine, 0.10f, 0.002f, 6, 3.5f, 1.2f, 6, 0, 1},
         Wave::Sine,
         0.15f,
         false,
         0.03f,
         {9500, 0.05f, 0.05f, 0.22f, 0.06f},
         0.25f,
         0,
         0.35f,
         23},
        // Gum Tree Hills: a lilting folk tune in D mixolydian on a tin whistle and fiddle, swung.
        {62,
         Mode::Mixolydian,
         TRACK_BPM[2],
         {0, 6, 3, 0},
         {3, 4, 6, 0},
         {Wave::Square, 0.16f, 0.01f, 2, 0, 0, 0, 0.004f, 1},
         {Wave::Saw, 0.09f, 0.03f, 1.2f, 0, 0, 0, 0.006f, 0},
         {Wave::Triangle, 0.10f, 0.002f, 11, 0, 0, 0, 0, 1},
         Wave::Triangle,
         0.24f,
         false,
         0.02f,
         {6500, 0.05f, 0, 0.32f, 0.1f},
         0.35f,
         0.12f,
         0.28f,
         37},
        // Golden Savanna: bright and warm in G major, brass over a wooden marimba.
        {55,
         Mode::Major,
         TRACK_BPM[3],
         {0, 4, 5, 3},
         {1, 4, 0, 5},
         {Wave::Saw, 0.12f, 0.03f, 1.5f, 0, 0, 0, 0.003f, 1},
         {Wave::Pulse25, 0.10f, 0.01f, 2.5f, 0, 0, 0, 0, 0},
         {Wave::Sine, 0.09f, 0.002f, 8, 4, 1.4f, 16, 0, 0},
         Wave::Triangle,
         0.09f,
         true,
         0.035f,
         {6000, 0.09f, 0, 0.34f, 0.12f},
         0.45f,
         0,
         0.25f,
         41},
        // Willow River: a rolling groove in E dorian on an electric piano and a clavinet.
        {64,
         Mode::Dorian,
         TRACK_BPM[4],
         {0, 3, 0, 3},
         {6, 3, 4, 0},
         {Wave::Sine, 0.26f, 0.003f, 2.2f, 1, 1.6f, 4, 0, 0},
         {Wave::Triangle, 0.14f, 0.02f, 1.5f, 0, 0, 0, 0.004f, 0},
         {Wave::Triangle, 0.09f, 0.002f, 10, 0, 0, 0, 0, 1},
         Wave::Pulse25,
         0.14f,
         false,
         0.02f,
         {7500, 0.02f, 0, 0.32f, 0.1f},
         0.5f,
         0.15f,
         0.28f,
         53},
        // Moonlit Woods: a mysterious walk in B-flat minor, a reedy lead among bells.
        {58,
         Mode::Minor,
         TRACK_BPM[5],
         {0, 3, 5, 4},
         {5, 6, 0, 4},
         {Wave::Pulse25, 0.14f, 0.015f, 1.8f, 0, 0, 0, 0.005f, 1},
         {Wave::Sine, 0.14f, 0.002f, 3, 3.5f, 1.8f, 5, 0, 1},
         {Wave::Saw, 0.05f, 0.002f, 12, 0, 0, 0, 0, 1},
         Wave::Sine,
         0.14f,
         true,
         0.03f,
         {12000, 0.09f, 0, 0.3f, 0.09f},
         0.6f,
         0,
         0.35f,
         67},
        // Frost Bay: crisp and quick in F major, a glockenspiel over icy ripples.
        {53,
         Mode::Major,
         TRACK_BPM[6],
         {0, 2, 3, 4},
         {5, 3, 0, 4},
         {Wave::Sine, 0.24f, 0.002f, 4, 3.5f, 1.1f, 7, 0, 1},
         {Wave::Square, 0.10f, 0.01f, 2.5f, 0, 0, 0, 0, 0},
         {Wave::Triangle, 0.09f, 0.002f, 9, 0, 0, 0, 0, 1},
         Wave::Pulse25,
         0.07f,
         true,
         0.02f,
         {10000, 0.09f, 0, 0.3f, 0.1f},
         0.75f,
         0,
         0.22f,
         79},
        // Coral Lagoon: a bouncy island dance in B mixolydian on steel drums.
        {59,
         Mode::Mixolydian,
         TRACK_BPM[7],
         {0, 6, 0, 3},
         {3, 6, 4, 0},
         {Wave::Sine, 0.26f, 0.002f, 4.5f, 2, 2.6f, 10, 0, 1},
         {Wave::Pulse25, 0.10f, 0.005f, 3, 0, 0, 0, 0, 0},
         {Wave::Square, 0.06f, 0.002f, 12, 0, 0, 0, 0, 0},
         Wave::Triangle,
         0.24f,
         true,
         0.02f,
         {7000, 0.045f, 0.05f, 0.34f, 0.11f},
         0.9f,
         0.1f,
         0.22f,
         83},
    };
    return STYLES;
}

// An intro, then the body's sections in turn until the track runs two
// minutes, then the turnaround.
std::vector<Section> formOf(const Style& style) {
    static constexpr Section BODY[] = {{Theme, 8},     {Contrast, 8},  {Reprise, 8},
                                       {Breakdown, 8}, {Theme, 8},     {Contrast, 8},
                                       {Reprise, 8},   {Breakdown, 4}, {Reprise, 8}};
    const float bar = 240.0f / style.bpm;
    const int needed = static_cast<int>(std::ceil(MIN_TRACK_SECONDS / bar));
    std::vector<Section> form = {{Intro, 4}};
    int bars = 4 + 2;  // the intro and the turnaround
    for (size_t i = 0; bars < needed; ++i) {
        Section next = BODY[i % std::size(BODY)];
        next.bars = std::min(next.bars, needed - bars + (needed - bars) % 2);
        form.push_back(next);
        bars += next.bars;
    }
    form.push_back({Turnaround, 2});
    return form;
}

int barCount(const std::vector<Section>& form) {
    int bars = 0;
    for (const Section& section : form) bars += section.bars;
    return bars;
}

int chordOf(const Style& style, SectionKind kind, int barInSection) {
    static constexpr int CADENCE[] = {3, 4};  // the fourth, then the fifth, home to the tonic
    const size_t i = static_cast<size_t>(barInSection % 4);
    switch (kind) {
        case Contrast:
        case Breakdown:
            return style.contrastChords[i];
        case Turnaround:
            return CADENCE[barInSection % 2];
        default:
            return style.themeChords[i];
    }
}

// The tune over one pass of a section, two bars a phrase. Every phrase after
// the section's first pair, and every phrase of a later pass, is varied, so
// no two bars of the track sound alike.
void playTune(Score& score, const Style& style, SectionKind kind, int pass, int firstBar, int bars,
              const Phrase& theme, const Phrase& contrast, Dice& dice) {
    for (int pair = 0; pair < bars / 2; ++pair) {
        const int bar = firstBar + 2 * pair;
        const bool last = pair == bars / 2 - 1;
        const int chord = chordOf(style, kind, 2 * pair);
        const bool fresh = pass > 0 || pair >= 2;
        auto shaped = [&](Phrase phrase) {
            if (fresh) phrase = varied(phrase, dice);
            return last ? cadence(phrase) : phrase;
        };
        // Under the tune's held ending, the counter-melody answers with a short figure.
        if (kind == Theme || kind == Contrast) {
            const Phrase answer = {{12, 1, 4 + static_cast<int>(dice.below(4))},
                                   {13, 1, 3 + static_cast<int>(dice.below(4))},
                                   {14, 2, 2 + static_cast<int>(dice.below(5))}};
            score.melody(bar, overChord(answer, chord), style.counter, 0.4f);
        }
        switch (kind) {
            case Intro:
                // The last two bars hint at the theme on the texture's voice.
                if (last) score.melody(bar, overChord(theme, chord), style.texture, 0.3f);
                break;
            case Theme: {
                const int on = pair % 2 == 1 ? chord + 1 : chord;
                score.melody(bar, shaped(overChord(theme, on)), style.lead, -0.1f);
                break;
            }
            case Contrast:
                score.melody(bar, shaped(overChord(contrast, chord)), style.lead, 0.1f);
                break;
            case Breakdown:
                // The counter-melody takes the theme, the lead answers every other phrase.
                score.melody(bar, shaped(overChord(theme, chord)), style.counter, -0.25f);
                if (pair % 2 == 1) {
                    Instrument echo = style.lead;
                    echo.gain *= 0.5f;
                    score.melody(bar, varied(overChord(contrast, chord), dice), echo, 0.3f);
                }
                break;
            case Reprise: {
                Instrument lead = style.lead;
                if (pass % 2 == 1) lead.octave -= 1;
                score.melody(bar, shaped(overChord(theme, chord)), lead, 0.0f);
                if (pair % 2 == 1)
                    score.melody(bar, varied(overChord(contrast, chord), dice), style.counter,
                                 0.35f);
                break;
            }
            case Turnaround: {
                // A pickup climbing to the tonic, which lands on the loop's first beat.
                const Phrase pickup = {{12, 1, 3}, {13, 1, 4}, {14, 1, 5}, {15, 1, 6}, {16, 4, 7}};
                score.melody(bar, pickup, style.lead, 0.0f);
                break;
            }
        }
    }
}

Track renderTrack(const Style& style) {
    Dice dice(style.seed);
    const std::vector<Section> form = formOf(style);
    const int totalBars = barCount(form);
    Track track(static_cast<float>(totalBars) * 240.0f / style.bpm, true, 2);
    Score score(style, track);
    const Phrase theme = themePhrase(style, dice);
    const Phrase contrast = contrastPhrase(style, dice);
    int passes[6] = {};
    int firstBar = 0;
    int sectionIndex = 0;
    for (const Section& section : form) {
        const int pass = passes[static_cast<int>(section.kind)]++;
        for (int b = 0; b < section.bars; ++b) {
            const int chord = chordOf(style, section.kind, b);
            const bool lastBar = firstBar + b == totalBars - 1;
            score.bass(firstBar + b, chord, section.kind, dice);
            score.harmony(firstBar + b, chord, section.kind);
            score.texture(firstBar + b, chord, section.kind, 5 * sectionIndex + b / 4);
            score.drums(firstBar + b, section.kind, lastBar, dice);
        }
        playTune(score, style, section.kind, pass, firstBar, section.bars, theme, contrast, dice);
        firstBar += section.bars;
        ++sectionIndex;
    }
    addReverb(track, style.reverb);
    setIntegratedLoudness(track, MUSIC_LOUDNESS_LUFS);
    return track;
}

}  // namespace

std::vector<SoundRecipe> musicRecipes() {
    std::vector<SoundRecipe> recipes;
    for (size_t i = 0; i < styles().size(); ++i) {
        recipes.push_back({"music/track" + std::to_string(i + 1), SoundFormat::OggVorbis,
                           [i] { return renderTrack(styles()[i]); }, barSecondsOf(i)});
    }
    return recipes;
}

}  // namespace soundgen
