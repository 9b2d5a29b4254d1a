// The music: eight tracks of a minute or more, one for each stage of the map,
// calm for the early stages and livelier later. Each has its own key, mode,
// tempo and sound, and a form — an intro, a theme, a contrasting section, in
// the later tracks a half-time breakdown, the theme varied, and a turnaround
// whose last bar runs into the intro, so the track loops without a seam.
#include <string>

#include "levels.h"
#include "music_score.h"
#include "reverb.h"
#include "sound_bank.h"

namespace soundgen {
namespace {

using enum SectionKind;

const std::vector<Style>& styles() {
    static const std::vector<Style> STYLES = {
        // Sunny Meadow: an easy stroll in C major.
        {60,
         Mode::Major,
         84,
         {0, 5, 3, 4},
         {3, 0, 3, 4},
         Wave::Triangle,
         Wave::Sine,
         0.15f,
         0,
         0.35f,
         11,
         {{Intro, 2}, {Theme, 8}, {Contrast, 8}, {Reprise, 4}, {Turnaround, 2}}},
        // Bamboo Grove: a quiet lullaby in A minor.
        {57,
         Mode::Minor,
         90,
         {0, 5, 2, 6},
         {3, 0, 4, 4},
         Wave::Sine,
         Wave::Triangle,
         0.25f,
         0,
         0.35f,
         23,
         {{Intro, 2}, {Theme, 8}, {Contrast, 8}, {Reprise, 4}, {Turnaround, 2}}},
        // Gum Tree Hills: a lilting folk tune in D mixolydian, swung.
        {62,
         Mode::Mixolydian,
         96,
         {0, 6, 3, 0},
         {3, 4, 6, 0},
         Wave::Triangle,
         Wave::Square,
         0.35f,
         0.12f,
         0.3f,
         37,
         {{Intro, 4}, {Theme, 8}, {Contrast, 8}, {Reprise, 4}, {Turnaround, 2}}},
        // Golden Savanna: bright and warm in G major.
        {55,
         Mode::Major,
         100,
         {0, 4, 5, 3},
         {1, 4, 0, 5},
         Wave::Square,
         Wave::Sine,
         0.45f,
         0,
         0.28f,
         41,
         {{Intro, 2}, {Theme, 8}, {Contrast, 8}, {Reprise, 8}, {Turnaround, 2}}},
        // Willow River: a rolling groove in E dorian.
        {64,
         Mode::Dorian,
         108,
         {0, 3, 0, 3},
         {6, 3, 4, 0},
         Wave::Sine,
         Wave::Triangle,
         0.5f,
         0.15f,
         0.3f,
         53,
         {{Intro, 4}, {Theme, 8}, {Contrast, 8}, {Reprise, 8}, {Turnaround, 2}}},
        // Moonlit Woods: a mysterious walk in B-flat minor.
        {58,
         Mode::Minor,
         114,
         {0, 3, 5, 4},
         {5, 6, 0, 4},
         Wave::Triangle,
         Wave::Square,
         0.6f,
         0,
         0.35f,
         67,
         {{Intro, 4}, {Theme, 8}, {Contrast, 8}, {Breakdown, 4}, {Reprise, 4}, {Turnaround, 2}}},
        // Frost Bay: crisp and quick in F major.
        {53,
         Mode::Major,
         122,
         {0, 2, 3, 4},
         {5, 3, 0, 4},
         Wave::Square,
         Wave::Triangle,
         0.75f,
         0,
         0.25f,
         79,
         {{Intro, 4}, {Theme, 8}, {Contrast, 8}, {Breakdown, 8}, {Reprise, 4}, {Turnaround, 2}}},
        // Coral Lagoon: a bouncy island dance in B mixolydian.
        {59,
         Mode::Mixolydian,
         132,
         {0, 6, 0, 3},
         {3, 6, 4, 0},
         Wave::Triangle,
         Wave::Square,
         0.9f,
         0.1f,
         0.25f,
         83,
         {{Intro, 4}, {Theme, 8}, {Contrast, 8}, {Breakdown, 8}, {Reprise, 8}, {Turnaround, 2}}},
    };
    return STYLES;
}

int barCount(const Style& style) {
    int bars = 0;
    for (const Section& section : style.form) bars += section.bars;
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

// The tune over a section, two bars a phrase.
void playTune(Score& score, const Style& style, SectionKind kind, int firstBar, int bars,
              const Phrase& theme, const Phrase& contrast, Dice& dice) {
    for (int pair = 0; pair < bars / 2; ++pair) {
        const int bar = firstBar + 2 * pair;
        const bool last = pair == bars / 2 - 1;
        const int chord = chordOf(style, kind, 2 * pair);
        switch (kind) {
            case Intro:
                // The last two bars hint at the theme on a soft bell.
                if (last && bars >= 4)
                    score.melody(bar, overChord(theme, chord), Wave::Sine, 0.1f, 0, 0.3f);
                break;
            case Theme: {
                // The theme, then the theme a step up, and closing on the tonic.
                const Phrase phrase =
                    pair % 2 == 1 ? overChord(theme, chord + 1) : overChord(theme, chord);
                score.melody(bar, last ? cadence(phrase) : phrase, style.lead, 0.22f, 0, -0.1f);
                break;
            }
            case Contrast: {
                const Phrase phrase = overChord(contrast, chord);
                score.melody(bar, phrase, style.lead, 0.2f, 0, 0.1f);
                break;
            }
            case Breakdown:
                // Another voice takes a slower version of the theme, an octave down.
                score.melody(bar, overChord(theme, chord), style.counter, 0.16f, -1, -0.25f);
                break;
            case Reprise: {
                const Phrase phrase = ornamented(overChord(theme, chord), dice);
                score.melody(bar, last ? cadence(phrase) : phrase, style.lead, 0.22f, pair % 2,
                             0.0f);
                if (pair % 2 == 1)
                    score.melody(bar, overChord(contrast, chord), style.counter, 0.09f, -1, 0.35f);
                break;
            }
            case Turnaround: {
                // A pickup climbing to the tonic, which lands on the loop's first beat.
                const Phrase pickup = {{12, 1, 3}, {13, 1, 4}, {14, 1, 5}, {15, 1, 6}, {16, 4, 7}};
                score.melody(bar, pickup, style.lead, 0.2f, 0, 0.0f);
                break;
            }
        }
    }
}

Track renderTrack(const Style& style) {
    Dice dice(style.seed);
    const float bar = 240.0f / style.bpm;
    Track track(static_cast<float>(barCount(style)) * bar, true, 2);
    Score score(style, track);
    const Phrase theme = themePhrase(style, dice);
    const Phrase contrast = contrastPhrase(style, dice);
    int firstBar = 0;
    for (const Section& section : style.form) {
        for (int b = 0; b < section.bars; ++b) {
            const int chord = chordOf(style, section.kind, b);
            const bool lastBar = firstBar + b == barCount(style) - 1;
            score.bass(firstBar + b, chord, section.kind, dice);
            score.harmony(firstBar + b, chord, section.kind);
            score.drums(firstBar + b, section.kind, lastBar, dice);
        }
        playTune(score, style, section.kind, firstBar, section.bars, theme, contrast, dice);
        firstBar += section.bars;
    }
    addReverb(track, style.reverb);
    setLoudness(track, MUSIC_LOUDNESS_DB);
    return track;
}

}  // namespace

std::vector<SoundRecipe> musicRecipes() {
    std::vector<SoundRecipe> recipes;
    for (size_t i = 0; i < styles().size(); ++i) {
        recipes.push_back({"music/track" + std::to_string(i + 1), SoundFormat::OggVorbis,
                           [i] { return renderTrack(styles()[i]); }});
    }
    return recipes;
}

}  // namespace soundgen
