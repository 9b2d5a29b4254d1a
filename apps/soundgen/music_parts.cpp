// What each part plays in a bar, by section: the patterns of the bass, the
// harmony and the drums, and how a tune is written and varied.
#include <algorithm>
#include <cmath>

#include "music_score.h"

namespace soundgen {
namespace {

// Semitones above the tonic for scale degrees 0 to 6; Score::note() folds other degrees into that
// range before looking here.
constexpr std::array<int, 7> MAJOR = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> MINOR = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> DORIAN = {0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> MIXOLYDIAN = {0, 2, 4, 5, 7, 9, 10};

const std::array<int, 7>& stepsOf(Mode mode) {
    switch (mode) {
        case Mode::Major:
            return MAJOR;
        case Mode::Minor:
            return MINOR;
        case Mode::Dorian:
            return DORIAN;
        case Mode::Mixolydian:
            return MIXOLYDIAN;
    }
    return MAJOR;
}

// Rounds down where plain division rounds towards zero, so degrees below the tonic land in the
// octave beneath: -1 and -7 over 7 both give -1, and -8 gives -2. `b` must be positive.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The tune stays between the fifth below the upper tonic and the fifth above it.
constexpr int TUNE_LOW = 3;
constexpr int TUNE_HIGH = 11;

bool isChordTone(int degree, int chord) {
    // The added 7 serves degrees below the chord's root, since % keeps the sign: degree 3 over
    // chord 6 gives -3, then 4, and counts as the fifth.
    const int d = ((degree - chord) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

// The chord tone nearest `degree`, preferring the lower one on a tie.
int snapToChord(int degree, int chord) {
    // Chord tones lie two or three degrees apart, so the search ends at a distance of 0 or 1: over
    // chord 0, degree 8 falls to 7 while 6 rises to 7.
    for (int distance = 0; distance < 4; ++distance) {
        if (isChordTone(degree - distance, chord)) return degree - distance;
        if (isChordTone(degree + distance, chord)) return degree + distance;
    }
    return degree;
}

bool onStrongBeat(const TuneNote& n) {
    return n.at % 4 == 0;
}

// A random walk through sixteen eighths, fitted to the tonic chord; overChord() can refit it to
// another. The number and order of the draws are part of the tune: one added or dropped here
// shifts the choices that follow it from the same seed.
Phrase writePhrase(Dice& dice, float busyness, int low, int high) {
    Phrase phrase;
    int degree = 7 + 2 * static_cast<int>(dice.below(2));  // the tonic or its third
    int at = 0;
    while (at < 14) {
        const bool beatStart = at % 2 == 0;
        const float roll = dice.between(0, 1);
        int length = 2;
        // One roll picks the length. With busyness 0.5, a note on the first or third beat lasts 4
        // eighths below 0.125, 1 eighth from there up to 0.5, and 2 above; at other places 4 is
        // not on offer.
        if (beatStart && at % 4 == 0 && roll < 0.25f * (1 - busyness)) {
            length = 4;
        } else if (roll < 0.25f + 0.5f * busyness) {
            length = 1;
        }
        // A few places rest, so the tune breathes.
        const bool rest = at > 0 && dice.below(7) == 0;
        if (!rest) {
            // Repeated entries favour single steps, and the eight moves add up to +3, a slight
            // upward pull that the clamp holds in.
            static constexpr int MOVES[] = {-2, -1, -1, 0, 1, 1, 2, 3};
            degree += MOVES[dice.below(8)];
            degree = std::clamp(degree, low, high);
            if (at % 4 == 0) degree = snapToChord(degree, 0);
            phrase.push_back({at, length, degree});
        }
        at += length;
    }
    // The phrase ends on a held chord tone.
    phrase.push_back({at, 16 - at, snapToChord(degree, 0)});
    return phrase;
}

}  // namespace

// In major, degree 9 is octave 1, index 2, so root + 12 + 4; degree -1 is octave -1, index 6, so
// root - 12 + 11, a semitone under the tonic.
int Score::note(int degree) const {
    const int octave = floorDiv(degree, 7);
    const int index = degree - 7 * octave;
    return style_.root + 12 * octave + stepsOf(style_.mode)[static_cast<size_t>(index)];
}

float Score::eighthTime(float barStart, int eighth) const {
    const float eighthSeconds = beatSeconds() / 2;
    // At 120 bpm an eighth is 0.25 s, so a swing of 0.2 delays odd eighths by 0.05 s: eighth 3
    // falls at 0.8 s instead of 0.75.
    const float late = eighth % 2 == 1 ? style_.swing * eighthSeconds : 0.0f;
    return barStart + static_cast<float>(eighth) * eighthSeconds + late;
}

void Score::voice(float start, float length, int midi, Wave wave, float gain, float pan,
                  float attack, float decay) {
    const float hz = noteHz(midi);
    track_.add(Tone{start, length, hz, hz, wave, gain, attack, decay, 0, 0, pan});
}

void Score::bass(int bar, int chord, SectionKind kind, Dice& dice) {
    const float start = static_cast<float>(bar) * barSeconds();
    const float beat = beatSeconds();
    // Two octaves under the harmony, lifted one where that would growl.
    const int lift = note(chord) - 24 < 36 ? -12 : -24;
    const int root = note(chord) + lift;
    // Counting four degrees up the scale keeps the fifth in key: on chord 6 in major it is six
    // semitones up, not seven.
    const int fifth = note(chord + 4) + lift;
    // Positions and lengths are in beats and bypass eighthTime(), so bass notes on a half beat are
    // not swung.
    auto play = [&](float at, float beats, int midi, float gain) {
        voice(start + at * beat, beats * beat * 0.95f, midi, Wave::Triangle, gain, 0, 0.01f, 1.2f);
    };
    switch (kind) {
        case SectionKind::Intro:
            play(0, 4, root, 0.34f);
            break;
        case SectionKind::Theme:
        case SectionKind::Reprise:
            play(0, 1.5f, root, 0.36f);
            play(2, 1.5f, fifth, 0.3f);
            if (style_.drive > 0.5f) play(3.5f, 0.5f, root + 12, 0.22f);
            break;
        case SectionKind::Contrast: {
            const bool eighths = style_.drive >= 0.4f;
            static constexpr int PATTERN[] = {0, 0, 12, 0, 7, 0, 12, 7};
            for (int i = 0; i < (eighths ? 8 : 4); ++i) {
                const int offset = PATTERN[eighths ? i : 2 * i];
                // A 7 in the pattern marks the chord's fifth and is swapped for the in-key note; 0
                // and 12 are added as semitones.
                const int midi = offset == 7 ? fifth : root + offset;
                const float at = eighths ? 0.5f * static_cast<float>(i) : static_cast<float>(i);
                play(at, eighths ? 0.45f : 0.9f, midi, 0.26f + 0.04f * dice.between(0, 1));
            }
            break;
        }
        case SectionKind::Breakdown:
            voice(start, 1.9f * beat, root, Wave::Sine, 0.4f, 0, 0.02f, 0.6f);
            voice(start + 2 * beat, 1.9f * beat, fifth, Wave::Sine, 0.34f, 0, 0.02f, 0.6f);
            break;
        case SectionKind::Turnaround:
            // A walk up the scale into the next bar.
            for (int i = 0; i < 4; ++i)
                play(static_cast<float>(i), 0.9f, note(chord + i) + lift, 0.32f);
            break;
    }
}

void Score::harmony(int bar, int chord, SectionKind kind) {
    const float start = static_cast<float>(bar) * barSeconds();
    const float beat = beatSeconds();
    static constexpr float PANS[] = {-0.4f, 0.0f, 0.4f};
    // The 1.02 lets each pad run slightly into the next bar, which hides the seam between chords.
    // A quiet layer an octave up mirrors the panning to widen it.
    auto pad = [&](float gain) {
        for (int v = 0; v < 3; ++v) {
            const int midi = note(chord + 2 * v) - 12;
            voice(start, barSeconds() * 1.02f, midi, Wave::Sine, gain, PANS[v], 0.25f, 0.35f);
            voice(start, barSeconds() * 1.02f, midi + 12, Wave::Triangle, gain * 0.25f, -PANS[v],
                  0.35f, 0.6f);
        }
    };
    // `UP` counts scale degrees from the chord's root, so chord 3 starts 3, 5, 7, 10. Times go
    // through eighthTime(), so the figure swings with the tune.
    auto arpeggio = [&](float gain) {
        static constexpr int UP[] = {0, 2, 4, 7, 4, 2, 4, 7};
        for (int i = 0; i < 8; ++i) {
            voice(eighthTime(start, i), beat * 0.9f, note(chord + UP[i]), Wave::Sine, gain,
                  i % 2 ? 0.55f : -0.55f, 0.004f, 5);
        }
    };
    switch (kind) {
        case SectionKind::Intro:
        case SectionKind::Theme:
        case SectionKind::Breakdown:
            pad(0.075f);
            break;
        case SectionKind::Contrast:
        case SectionKind::Reprise:
            pad(0.045f);
            arpeggio(0.085f);
            break;
        case SectionKind::Turnaround:
            for (int stab = 0; stab < 2; ++stab) {
                for (int v = 0; v < 3; ++v) {
                    voice(start + 2 * beat * static_cast<float>(stab), 1.8f * beat,
                          note(chord + 2 * v) - 12, Wave::Triangle, 0.07f, PANS[v], 0.01f, 2.5f);
                }
            }
            break;
    }
}

void Score::melody(int firstBar, const Phrase& phrase, Wave wave, float gain, int octave,
                   float pan) {
    const float start = static_cast<float>(firstBar) * barSeconds();
    const float eighth = beatSeconds() / 2;
    // Livelier tracks play shorter, more detached notes.
    const float held = 0.95f - 0.3f * style_.drive;
    // Square waves carry more energy at the same amplitude.
    const float level = wave == Wave::Square ? gain * 0.55f : gain;
    for (const TuneNote& n : phrase) {
        const float at = eighthTime(start + static_cast<float>(n.at / 8) * barSeconds(), n.at % 8);
        const float length = static_cast<float>(n.length) * eighth * held;
        const float hz = noteHz(note(n.degree) + 12 * octave);
        const bool long_ = n.length >= 3;
        // Notes of three eighths or more fade more slowly and get vibrato; for shorter ones the
        // zero depth turns it off.
        track_.add(Tone{at, length, hz, hz, wave, level, 0.012f, long_ ? 1.2f : 2.5f, 5.0f,
                        long_ ? 0.004f : 0.0f, pan});
    }
}

void Score::drums(int bar, SectionKind kind, bool fill, Dice& dice) {
    const float start = static_cast<float>(bar) * barSeconds();
    const float drive = style_.drive;
    // Drum positions count eighths from 0, so 0, 2, 4 and 6 are the four beats. The quick drop
    // from 110 to 45 Hz gives the thump.
    auto kick = [&](int eighth) {
        track_.add(Tone{eighthTime(start, eighth), 0.2f, 110, 45, Wave::Sine, 0.5f, 0.002f, 18});
    };
    auto snare = [&](int eighth, float gain) {
        const float at = eighthTime(start, eighth);
        track_.add(Noise{at, 0.16f, gain, 0.001f, 24, 3500, 1400, 0.1f});
        track_.add(Tone{at, 0.08f, 200, 160, Wave::Triangle, gain * 0.6f, 0.001f, 30, 0, 0, 0.1f});
    };
    // Each hit draws its loudness from the dice, so changing the number of hats also changes what
    // later draws from the same dice return.
    auto hat = [&](float at, float gain) {
        track_.add(
            Noise{at, 0.04f, gain * dice.between(0.8f, 1.0f), 0.001f, 70, 9000, 7000, 0.35f});
    };
    auto shaker = [&](int sixteenth) {
        const float at = start + static_cast<float>(sixteenth) * beatSeconds() / 4;
        track_.add(Noise{at, 0.06f, 0.035f, 0.015f, 45, 6500, 6500, -0.4f});
    };
    switch (kind) {
        case SectionKind::Intro:
            if (drive >= 0.5f)
                for (int e = 0; e < 8; ++e) hat(eighthTime(start, e), 0.035f);
            break;
        case SectionKind::Theme:
        case SectionKind::Reprise:
        case SectionKind::Contrast:
        case SectionKind::Turnaround: {
            const bool full = kind == SectionKind::Contrast || drive >= 0.45f;
            kick(0);
            if (drive >= 0.3f || kind == SectionKind::Contrast) kick(4);
            if (drive >= 0.6f && kind == SectionKind::Contrast) kick(3);
            if (full) {
                snare(2, 0.16f);
                snare(6, 0.16f);
            } else {
                snare(6, 0.08f);
            }
            const int hatStep = drive >= 0.2f ? 1 : 2;
            for (int e = 0; e < 8; e += hatStep) hat(eighthTime(start, e), e % 2 ? 0.035f : 0.05f);
            if (drive >= 0.6f && kind != SectionKind::Theme)
                for (int s = 0; s < 16; ++s) shaker(s);
            break;
        }
        // Half-time: one kick on beat one and one snare on beat three, in place of snares on two
        // and four.
        case SectionKind::Breakdown:
            kick(0);
            snare(4, 0.12f);
            for (int e = 0; e < 8; e += 2) hat(eighthTime(start, e), 0.04f);
            break;
    }
    // The fill is laid on top of the section's own pattern. Sixteenths 8 to 15 rise in gain from
    // 0.05 to 0.155 in equal steps.
    if (fill) {
        // A roll over the last two beats, rising into the top of the loop.
        for (int s = 8; s < 16; ++s) {
            const float at = start + static_cast<float>(s) * beatSeconds() / 4;
            track_.add(Noise{at, 0.1f, 0.05f + 0.015f * static_cast<float>(s - 8), 0.001f, 30, 3500,
                             1600, 0.1f});
        }
    }
}

Phrase themePhrase(const Style& style, Dice& dice) {
    return writePhrase(dice, style.drive, TUNE_LOW, TUNE_HIGH);
}

// Drive 0 gives a busyness of 1 and drive 1 gives 0.3; the walk is clamped to degrees 1 to 8.
Phrase contrastPhrase(const Style& style, Dice& dice) {
    // Lower, and busier where the theme is calm, calmer where it is busy.
    return writePhrase(dice, 1 - style.drive * 0.7f, TUNE_LOW - 2, TUNE_HIGH - 3);
}

Phrase overChord(const Phrase& phrase, int chordDegree) {
    // Move by the chord's root, folded so the tune moves at most a fourth.
    const int shift = chordDegree > 3 ? chordDegree - 7 : chordDegree;
    Phrase moved;
    for (TuneNote n : phrase) {
        n.degree = std::clamp(n.degree + shift, TUNE_LOW - 2, TUNE_HIGH + 1);
        // Snapping must follow the shift and clamp, which could move a note off the chord again.
        // Weak beats keep the tune's contour and may fall between chord tones.
        if (onStrongBeat(n)) n.degree = snapToChord(n.degree, chordDegree);
        moved.push_back(n);
    }
    return moved;
}

Phrase ornamented(const Phrase& phrase, Dice& dice) {
    Phrase varied;
    for (const TuneNote& n : phrase) {
        // A note at 4, two eighths long on degree 7, becomes degree 8 at 4 and degree 7 at 5, so
        // the timing around it is untouched. The last note is recognised by its address, which is
        // why the loop must take references; it is copied unchanged.
        if (n.length >= 2 && &n != &phrase.back() && dice.below(2) == 0) {
            varied.push_back({n.at, 1, n.degree + 1});
            varied.push_back({n.at + 1, n.length - 1, n.degree});
        } else {
            varied.push_back(n);
        }
    }
    return varied;
}

Phrase cadence(const Phrase& phrase) {
    Phrase closed = phrase;
    TuneNote& last = closed.back();
    // Closes on the tonic of the register the tune is in: 9 goes to 7, and 2 goes to 0. The phrase
    // must not be empty, as back() needs a note.
    last.degree = last.degree >= 4 ? 7 : 0;
    last.length = 16 - last.at;
    return closed;
}

}  // namespace soundgen
