// The building blocks of a music track: its style (key, mode, tempo, the
// instruments of its lead, counter-melody and texture, its drum kit), the
// sections of its form, and the parts that play over each bar — bass, pads,
// texture, melodies and percussion — written onto a stereo track.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "synth.h"

namespace soundgen {

enum class Mode { Major, Minor, Dorian, Mixolydian };

enum class SectionKind {
    Intro,       // pads, bass and texture, the tune hinted
    Theme,       // the main tune
    Contrast,    // a second tune over other chords, fuller rhythm
    Breakdown,   // half-time, the counter-melody leads
    Reprise,     // the main tune varied, the counter-melody answering
    Turnaround,  // a cadence and a fill that lead back into the intro
};

struct Section {
    SectionKind kind;
    int bars;
};

// How one melodic part sounds: a wave, optionally frequency-modulated, and its envelope.
struct Instrument {
    Wave wave = Wave::Triangle;
    float gain = 0.2f;
    float attack = 0.01f;
    float decay = 2.5f;  // per second
    float fmRatio = 0;
    float fmIndex = 0;
    float fmDecay = 0;
    float vibrato = 0;  // share of the pitch, on held notes
    int octave = 0;     // above the tune's register
};

// The percussion's colour: where the hats sit and how loud each piece is.
struct Kit {
    float hatHz = 7000;  // the hats' high-pass corner
    float hatGain = 0.05f;
    float shakerGain = 0;
    float kickGain = 0.35f;
    float snareGain = 0.12f;
};

struct Style {
    int root;  // MIDI note of the key's tonic, around middle C
    Mode mode;
    float bpm;
    std::array<int, 4> themeChords;     // scale degrees, one chord a bar, repeated
    std::array<int, 4> contrastChords;  // likewise for the contrast and breakdown
    Instrument lead;
    Instrument counter;
    Instrument texture;  // the arpeggios and plucks under the tune
    Wave bassWave;
    float bassGain;
    bool subBass;  // the bass an octave lower still, down where the kick sits
    float padGain;
    Kit kit;
    float drive;   // 0 calm … 1 lively: drum density, shorter notes
    float swing;   // share of an eighth by which off-beat eighths are late
    float reverb;  // wet level of the room
    uint32_t seed;
};

// A deterministic source of small choices, so a track is the same every time.
class Dice {
  public:
    explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    uint32_t below(uint32_t range) {
        state_ = state_ * 1103515245u + 12345u;
        return (state_ >> 16) % range;
    }
    // A value in [low, high).
    float between(float low, float high) {
        return low + (high - low) * static_cast<float>(below(10000)) / 10000.0f;
    }

  private:
    uint32_t state_;
};

// One note of a tune: when (in eighths from the phrase's start), how long
// (in eighths) and which scale degree above the tonic.
struct TuneNote {
    int at;
    int length;
    int degree;
};

// A two-bar phrase; a tune is phrases played over successive bar pairs.
using Phrase = std::vector<TuneNote>;

class Score {
  public:
    Score(const Style& style, Track& track) : style_(style), track_(track) {}

    float beatSeconds() const { return 60.0f / style_.bpm; }
    float barSeconds() const { return 4 * beatSeconds(); }
    // The MIDI note of a scale degree (any integer; 7 is the tonic an octave up).
    int note(int degree) const;
    // Seconds of an eighth-note position within a bar starting at `barStart`, swung.
    float eighthTime(float barStart, int eighth) const;

    void bass(int bar, int chord, SectionKind kind, Dice& dice);
    void harmony(int bar, int chord, SectionKind kind);
    // `pattern` picks one of the texture's figures, so each pass of a section moves differently.
    void texture(int bar, int chord, SectionKind kind, int pattern);
    void melody(int firstBar, const Phrase& phrase, const Instrument& instrument, float pan);
    void drums(int bar, SectionKind kind, bool fill, Dice& dice);

  private:
    void play(float start, float length, int midi, const Instrument& instrument, float gain,
              float pan);

    const Style& style_;
    Track& track_;
};

// The main tune of a track and its variations, derived from the style's seed.
Phrase themePhrase(const Style& style, Dice& dice);
Phrase contrastPhrase(const Style& style, Dice& dice);
// The phrase moved onto another chord: strong beats land on that chord's tones.
Phrase overChord(const Phrase& phrase, int chordDegree);
// The same tune with neighbour-note ornaments, a few notes moved and a new ending.
Phrase varied(const Phrase& phrase, Dice& dice);
// Ends the phrase on a long tonic, to close a section.
Phrase cadence(const Phrase& phrase);

}  // namespace soundgen
