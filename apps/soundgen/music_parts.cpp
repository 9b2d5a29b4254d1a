// What each part plays in a bar, by section: the patterns of the bass, the
// harmony and the drums, and how a tune is written and varied.
#include <algorithm>
#include <cmath>

#include "music_score.h"

namespace soundgen {
namespace {

// Semitones above the root for scale degrees 0 to 6. The parts think in degrees and Score::note
// turns them into pitches, so one pattern fits every mode.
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

// Rounds towards minus infinity where plain division rounds towards zero: floorDiv(-1, 7) is -1,
// not 0. Score::note relies on it to keep its table index in 0 to 6 for degrees below the root.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The tune stays between the fifth below the upper tonic and the fifth above it.
constexpr int TUNE_LOW = 3;
constexpr int TUNE_HIGH = 11;

// Octaves don't matter: the distance above the chord's root is folded into 0 to 6, and the second
// modulo repairs negative remainders. Degree 2 over chord 5 gives -3, then 4, the fifth, so it
// belongs.
bool isChordTone(int degree, int chord) {
    const int d = ((degree - chord) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

// The chord tone nearest `degree`, preferring the lower one on a tie.
int snapToChord(int degree, int chord) {
    for (int distance = 0; distance < 4; ++distance) {
        if (isChordTone(degree - distance, chord)) return degree - distance;
        if (isChordTone(degree + distance, chord)) return degree + distance;
    }
    // Chord tones lie two or three degrees apart, so the loop has returned by distance 1. The
    // result isn't clamped and can fall one degree outside a range the caller has just applied.
    return degree;
}

bool onStrongBeat(const TuneNote& n) {
    return n.at % 4 == 0;
}

// Times and lengths count eighths, 16 to a two-bar phrase. The tune is a random walk over scale
// degrees, with strong beats (every fourth eighth) pulled onto the tonic chord. Each draw moves on
// the dice that the whole track shares, so adding, dropping or reordering one changes everything
// composed afterwards.
Phrase writePhrase(Dice& dice, float busyness, int low, int high) {
    Phrase phrase;
    int degree = 7 + 2 * static_cast<int>(dice.below(2));  // the tonic or its third
    int at = 0;
    while (at < 14) {
        const bool beatStart = at % 2 == 0;
        const float roll = dice.between(0, 1);
        int length = 2;
        // With busyness 0.5, a roll under 0.125 on a strong beat gives a length of 4, one from
        // there up to 0.5 gives 1, and the rest keep 2. Elsewhere a roll under 0.5 gives 1.
        if (beatStart && at % 4 == 0 && roll < 0.25f * (1 - busyness)) {
            length = 4;
        } else if (roll < 0.25f + 0.5f * busyness) {
            length = 1;
        }
        // A few places rest, so the tune breathes.
        const bool rest = at > 0 && dice.below(7) == 0;
        // A rest still uses up its length but leaves the degree alone, so the walk resumes from
        // the last note heard.
        if (!rest) {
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

// Turns a scale degree into a MIDI note. With root 60 in major, degree 9 is octave 1, index 2: 60
// + 12 + 4 = 76; degree -1 is octave -1, index 6: 60 - 12 + 11 = 59.
int Score::note(int degree) const {
    const int octave = floorDiv(degree, 7);
    const int index = degree - 7 * octave;
    return style_.root + 12 * octave + stepsOf(style_.mode)[static_cast<size_t>(index)];
}

float Score::eighthTime(float barStart, int eighth) const {
    const float eighthSeconds = beatSeconds() / 2;
    const float late = eighth % 2 == 1 ? style_.swing * eighthSeconds : 0.0f;
    return barStart + static_cast<float>(eighth) * eighthSeconds + late;
}

// Takes neither the gain nor the octave from the instrument, so callers must pass the one and add
// the other to the note. Notes longer than a beat decay at half the rate and are the only ones
// with vibrato.
void Score::play(float start, float length, int midi, const Instrument& instrument, float gain,
                 float pan) {
    const float hz = noteHz(midi);
    const bool held = length > beatSeconds();
    track_.add(Tone{start, length, hz, hz, instrument.wave, gain, instrument.attack,
                    held ? instrument.decay * 0.5f : instrument.decay, 5.0f,
                    held ? instrument.vibrato : 0.0f, pan, instrument.fmRatio, instrument.fmIndex,
                    instrument.fmDecay});
}

// The lift is chosen per chord: a root at 60 drops 24 to 36, but one at 57 would land on 33, so it
// drops only 12, to 45. A sub bass goes a further octave down.
void Score::bass(int bar, int chord, SectionKind kind, Dice& dice) {
    const float start = static_cast<float>(bar) * barSeconds();
    const float beat = beatSeconds();
    // An octave under the harmony, lifted where that would growl.
    const int lift = (note(chord) - 24 < 36 ? -12 : -24) - (style_.subBass ? 12 : 0);
    const int root = note(chord) + lift;
    const int fifth = note(chord + 4) + lift;
    // The zero gain is never heard, as hit passes its own gain to play.
    const Instrument bassVoice{style_.bassWave, 0, 0.008f, 2.0f};
    // Positions and lengths are in beats. Sounding only 92 % of the length leaves a gap, so
    // repeated notes stay separate.
    auto hit = [&](float at, float beats, int midi, float gain) {
        play(start + at * beat, beats * beat * 0.92f, midi, bassVoice, gain * style_.bassGain, 0);
    };
    switch (kind) {
        case SectionKind::Intro:
            hit(0, 2, root, 0.9f);
            hit(2, 2, fifth, 0.7f);
            break;
        case SectionKind::Theme:
        case SectionKind::Reprise:
            hit(0, 1.5f, root, 1);
            hit(1.5f, 0.5f, root + 12, 0.6f);
            hit(2, 1.5f, fifth, 0.85f);
            if (style_.drive > 0.5f) hit(3.5f, 0.5f, root + 12, 0.6f);
            break;
        case SectionKind::Contrast: {
            static constexpr int PATTERN[] = {0, 0, 12, 0, 7, 0, 12, 7};
            for (int i = 0; i < 8; ++i) {
                const int offset = PATTERN[i];
                // A 7 in the pattern marks the chord's fifth as the scale has it, not seven
                // semitones: over degree 6 in major it is only six. The other offsets are
                // semitones.
                const int midi = offset == 7 ? fifth : root + offset;
                hit(0.5f * static_cast<float>(i), 0.45f, midi, 0.75f + 0.15f * dice.between(0, 1));
            }
            break;
        }
        case SectionKind::Breakdown:
            hit(0, 3.5f, root, 0.9f);
            break;
        case SectionKind::Turnaround:
            // A walk up the scale into the next bar.
            for (int i = 0; i < 4; ++i)
                hit(static_cast<float>(i), 0.9f, note(chord + i) + lift, 0.9f);
            break;
    }
}

// Stacks every other scale degree, which gives a major, minor or diminished triad as the mode
// dictates. Each chord lasts slightly over a bar, so it overlaps the next.
void Score::harmony(int bar, int chord, SectionKind kind) {
    const float start = static_cast<float>(bar) * barSeconds();
    static constexpr float PANS[] = {-0.45f, 0.0f, 0.45f};
    const float gain = kind == SectionKind::Breakdown || kind == SectionKind::Intro
                           ? style_.padGain * 1.3f
                           : style_.padGain;
    const Instrument padVoice{Wave::Triangle, 0, 0.3f, 0.4f};
    for (int v = 0; v < 3; ++v) {
        const int midi = note(chord + 2 * v);
        play(start, barSeconds() * 1.02f, midi, padVoice, gain, PANS[v]);
    }
}

// The remainder of pattern by 4 picks the figure, and the quotient picks how many thirds it is
// raised. Pattern 6 is figure 2 starting on the chord's third. renderTrack advances pattern by 5 a
// section, so neighbouring sections open with different figures. Figure entries are scale degrees,
// 7 being the octave.
void Score::texture(int bar, int chord, SectionKind kind, int pattern) {
    if (kind == SectionKind::Turnaround) return;
    const float start = static_cast<float>(bar) * barSeconds();
    const float beat = beatSeconds();
    const Instrument& voice = style_.texture;
    const int lift = 12 * voice.octave;
    // Each figure also comes in three inversions, so one figure over one chord rarely returns.
    chord += 2 * ((pattern / 4) % 3);
    const float gain = kind == SectionKind::Intro ? voice.gain * 0.8f : voice.gain;
    // Four figures over the chord's tones: rising eighths, a rocking broken chord,
    // off-beat stabs and a sixteenth ripple.
    static constexpr int RISE[] = {0, 2, 4, 7, 9, 7, 4, 2};
    static constexpr int ROCK[] = {0, 4, 2, 4, 7, 4, 2, 4};
    static constexpr int RIPPLE[] = {0, 2, 4, 2, 7, 4, 9, 7, 11, 9, 7, 4, 9, 7, 4, 2};
    switch (pattern % 4) {
        case 0:
            for (int i = 0; i < 8; ++i)
                play(eighthTime(start, i), beat * 0.45f, note(chord + RISE[i]) + lift, voice, gain,
                     i % 2 ? 0.5f : -0.5f);
            break;
        case 1:
            for (int i = 0; i < 8; ++i)
                play(eighthTime(start, i), beat * 0.45f, note(chord + ROCK[i]) + lift, voice, gain,
                     i % 2 ? -0.4f : 0.4f);
            break;
        // Both loops step by two: only the odd eighths sound, and only degrees 0 and 4 of the
        // chord, leaving out its third.
        case 2:
            for (int i = 1; i < 8; i += 2)
                for (int v = 0; v < 3; v += 2)
                    play(eighthTime(start, i), beat * 0.3f, note(chord + 2 * v) + lift, voice,
                         gain * 0.8f, v ? 0.35f : -0.35f);
            break;
        default:
            for (int i = 0; i < 16; ++i)
                play(start + static_cast<float>(i) * beat / 4, beat * 0.22f,
                     note(chord + RIPPLE[i]) + lift, voice, gain * 0.75f, i % 2 ? 0.6f : -0.6f);
            break;
    }
}

// A note's position may run past the phrase: 13 is eighth 5 of the second bar, and 16, as in the
// turnaround's pickup, is the first beat after it. The instrument's octave and gain are applied
// here because play ignores them.
void Score::melody(int firstBar, const Phrase& phrase, const Instrument& instrument, float pan) {
    const float start = static_cast<float>(firstBar) * barSeconds();
    const float eighth = beatSeconds() / 2;
    // Livelier tracks play shorter, more detached notes.
    const float held = 0.95f - 0.3f * style_.drive;
    for (const TuneNote& n : phrase) {
        const float at = eighthTime(start + static_cast<float>(n.at / 8) * barSeconds(), n.at % 8);
        const float length = static_cast<float>(n.length) * eighth * held;
        play(at, length, note(n.degree) + 12 * instrument.octave, instrument, instrument.gain, pan);
    }
}

// Kick and snare positions are eighths, so snares on 2 and 6 fall on beats two and four. The
// breakdown's single snare on 4 halves that pulse.
void Score::drums(int bar, SectionKind kind, bool fill, Dice& dice) {
    const float start = static_cast<float>(bar) * barSeconds();
    const float drive = style_.drive;
    const Kit& kit = style_.kit;
    auto kick = [&](int eighth) {
        track_.add(
            Tone{eighthTime(start, eighth), 0.18f, 140, 50, Wave::Sine, kit.kickGain, 0.002f, 20});
    };
    // Two layers: high-passed noise for the rattle and a short falling tone at half its gain for
    // the body.
    auto snare = [&](int eighth, float gain) {
        const float at = eighthTime(start, eighth);
        Noise body{at, 0.14f, gain, 0.001f, 26, 1800, 1800, 0.1f};
        body.highPass = true;
        track_.add(body);
        track_.add(Tone{at, 0.07f, 220, 170, Wave::Triangle, gain * 0.5f, 0.001f, 35, 0, 0, 0.1f});
    };
    // Each hat draws from the shared dice, so changing how many are played also changes the tune
    // composed after them.
    auto hat = [&](float at, float gain, float length) {
        Noise h{at,        length, gain * dice.between(0.8f, 1.0f), 0.001f, 60, kit.hatHz,
                kit.hatHz, 0.3f};
        h.highPass = true;
        track_.add(h);
    };
    auto shaker = [&](int sixteenth) {
        const float at = start + static_cast<float>(sixteenth) * beatSeconds() / 4;
        Noise s{at,   0.07f, kit.shakerGain * (sixteenth % 2 ? 0.7f : 1.0f), 0.02f, 40, 5000,
                5000, -0.4f};
        s.highPass = true;
        track_.add(s);
    };
    switch (kind) {
        case SectionKind::Intro:
            for (int e = 0; e < 8; e += 2) hat(eighthTime(start, e), kit.hatGain * 0.7f, 0.04f);
            break;
        case SectionKind::Theme:
        case SectionKind::Reprise:
        case SectionKind::Contrast:
        case SectionKind::Turnaround: {
            kick(0);
            // A track with drive below 0.3 has a single kick a bar outside the contrast.
            if (drive >= 0.3f || kind == SectionKind::Contrast) kick(4);
            if (drive >= 0.6f && kind == SectionKind::Contrast) kick(3);
            snare(2, kit.snareGain);
            snare(6, kit.snareGain);
            for (int e = 0; e < 8; ++e)
                hat(eighthTime(start, e), e % 2 ? kit.hatGain * 0.7f : kit.hatGain,
                    e == 7 && kind == SectionKind::Contrast ? 0.12f : 0.04f);
            if (kit.shakerGain > 0 && kind != SectionKind::Theme)
                for (int s = 0; s < 16; ++s) shaker(s);
            break;
        }
        case SectionKind::Breakdown:
            kick(0);
            snare(4, kit.snareGain * 0.8f);
            for (int e = 0; e < 8; e += 2) hat(eighthTime(start, e), kit.hatGain, 0.05f);
            if (kit.shakerGain > 0)
                for (int s = 0; s < 16; s += 2) shaker(s);
            break;
    }
    // The roll is added on top of the section's usual pattern, not in its place.
    if (fill) {
        // A roll over the last two beats, rising into the top of the loop.
        for (int s = 8; s < 16; ++s) {
            const float at = start + static_cast<float>(s) * beatSeconds() / 4;
            // Gain climbs from 0.5 to 1.06 times the snare's over the eight strokes.
            Noise roll{at,     0.09f, kit.snareGain * (0.5f + 0.08f * static_cast<float>(s - 8)),
                       0.001f, 30,    1500,
                       1500,   0.1f};
            roll.highPass = true;
            track_.add(roll);
        }
    }
}

// Draws from the same dice as contrastPhrase, so the order of the two calls decides both tunes.
Phrase themePhrase(const Style& style, Dice& dice) {
    return writePhrase(dice, style.drive, TUNE_LOW, TUNE_HIGH);
}

Phrase contrastPhrase(const Style& style, Dice& dice) {
    // Lower, and busier where the theme is calm, calmer where it is busy.
    return writePhrase(dice, 1 - style.drive * 0.7f, TUNE_LOW - 2, TUNE_HIGH - 3);
}

// Chord 3 moves the tune up three degrees, while chord 4 moves it down three and chord 5 down two.
Phrase overChord(const Phrase& phrase, int chordDegree) {
    // Move by the chord's root, folded so the tune moves at most a fourth.
    const int shift = chordDegree > 3 ? chordDegree - 7 : chordDegree;
    Phrase moved;
    for (TuneNote n : phrase) {
        n.degree = std::clamp(n.degree + shift, TUNE_LOW - 2, TUNE_HIGH + 1);
        // A tone of the tonic chord stays a chord tone after the shift. The snap matters for notes
        // the clamp has moved and for phrases not written around the tonic chord.
        if (onStrongBeat(n)) n.degree = snapToChord(n.degree, chordDegree);
        moved.push_back(n);
    }
    return moved;
}

// Needs a phrase with at least one note. Changes keep each note's time span, so the rhythm still
// fits the two bars, and strong beats change only by gaining a leading neighbour.
Phrase varied(const Phrase& phrase, Dice& dice) {
    Phrase out;
    for (const TuneNote& n : phrase) {
        // Compares addresses, so the loop must go by reference; with a copy no note would count as
        // the last.
        const bool last = &n == &phrase.back();
        const uint32_t roll = dice.below(6);
        if (!last && n.length >= 2 && roll == 0) {
            // A neighbour note leaning into it.
            out.push_back({n.at, 1, n.degree + 1});
            // The pair fills the original span: a note at 4 of length 2 becomes one at 4 and one
            // at 5.
            out.push_back({n.at + 1, n.length - 1, n.degree});
        } else if (!last && !onStrongBeat(n) && roll == 1) {
            out.push_back({n.at, n.length, std::clamp(n.degree + 2, TUNE_LOW, TUNE_HIGH + 1)});
        } else if (!last && !onStrongBeat(n) && roll == 2) {
            out.push_back({n.at, n.length, std::clamp(n.degree - 1, TUNE_LOW - 2, TUNE_HIGH)});
        } else {
            out.push_back(n);
        }
    }
    // A new ending: the last note a chord tone away.
    TuneNote& end = out.back();
    // Shifts the ending by -2, 0 or 2 before snapping: 9 becomes 7, 9 or 11, while 4 moved to 6
    // snaps on to 7.
    end.degree = snapToChord(end.degree + static_cast<int>(dice.below(3)) * 2 - 2, 0);
    return out;
}

// Ends the phrase on the nearer of the tonics 0 and 7: degree 3 falls to 0, degree 4 rises to 7.
// It has to come after varied, which would otherwise move the ending again. The phrase must not be
// empty.
Phrase cadence(const Phrase& phrase) {
    Phrase closed = phrase;
    TuneNote& last = closed.back();
    last.degree = last.degree >= 4 ? 7 : 0;
    last.length = 16 - last.at;
    return closed;
}

}  // namespace soundgen
