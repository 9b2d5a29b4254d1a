// The sound effects: short, mono WAV, each shaped to what it answers — a click
// for a button, a chime that climbs with every combo step, a thump for a bomb.
#include <string>

#include "levels.h"
#include "sound_bank.h"

namespace soundgen {
namespace {

// The last step of each effect below. It fades the end and sets the level of the whole track, so
// the gains in a recipe matter for the balance between its parts and not for how loud the sound
// ends up.
Track finished(Track track) {
    finishEffect(track, EFFECT_MOMENTARY_LUFS);
    return track;
}

// A bell-like chime: a sine with two quieter partials.
void chime(Track& t, float start, float hz, float length, float gain) {
    // The partials lie slightly off the exact multiples, which gives the metallic colour: for 440
    // Hz they are at 884.4 and 1328.8 Hz. They are also shorter, so the chime starts bright and
    // ends on the plain sine.
    t.add(Tone{start, length, hz, hz, Wave::Sine, gain, 0.003f, 6});
    t.add(Tone{start, length * 0.6f, hz * 2.01f, hz * 2.01f, Wave::Sine, gain * 0.35f, 0.003f, 10});
    t.add(Tone{start, length * 0.4f, hz * 3.02f, hz * 3.02f, Wave::Sine, gain * 0.15f, 0.002f, 16});
}

// A square tone falling from 900 to 620 Hz, with 0.02 s of noise on its front for the click.
Track button() {
    Track t(0.14f, false);
    t.add(Tone{0, 0.14f, 900, 620, Wave::Square, 0.8f, 0.002f, 12});
    t.add(Noise{0, 0.02f, 0.3f, 0.001f, 80, 6000, 3000});
    return finished(t);
}

Track exitPopup() {
    Track t(0.22f, false);
    t.add(Tone{0, 0.22f, 700, 380, Wave::Triangle, 0.8f, 0.003f, 8});
    return finished(t);
}

Track selectItem() {
    Track t(0.13f, false);
    chime(t, 0, noteHz(84), 0.13f, 0.8f);
    return finished(t);
}

// Two low buzzes, the second one lower. It starts at 0.14, just after the first ends at 0.13, and
// runs to the track's end at 0.3.
Track selectWrong() {
    Track t(0.3f, false);
    t.add(Tone{0, 0.13f, 233, 220, Wave::Saw, 0.5f, 0.004f, 4});
    t.add(Tone{0.14f, 0.16f, 196, 175, Wave::Saw, 0.5f, 0.004f, 6});
    return finished(t);
}

// Four rising notes, 0.09 s apart and 0.25 s long, so they ring into each other. The last runs
// from 0.27 to 0.52, inside the 0.55 s track; a longer gap needs a longer track.
Track combo() {
    Track t(0.55f, false);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        chime(t, 0.09f * static_cast<float>(i), noteHz(notes[i]), 0.25f, 0.6f);
    return finished(t);
}

// Step k of a combo: the chime climbs a whole tone with every step.
Track comboStep(int k) {
    Track t(0.35f, false);
    // Note numbers count semitones, so 2 * k is a whole tone per step: k = 0 starts at 72 and k =
    // 7 at 86. The second chime is a fifth (7 semitones) higher and ends at 0.35, exactly the
    // track's length.
    const int root = 72 + 2 * k;
    chime(t, 0, noteHz(root), 0.3f, 0.7f);
    chime(t, 0.05f, noteHz(root + 7), 0.3f, 0.4f);
    return finished(t);
}

Track eatStar() {
    Track t(0.25f, false);
    t.add(Tone{0, 0.25f, noteHz(91), noteHz(96), Wave::Sine, 0.6f, 0.002f, 12, 18, 0.01f});
    t.add(Tone{0.04f, 0.2f, noteHz(98), noteHz(98), Wave::Sine, 0.3f, 0.002f, 16});
    return finished(t);
}

// Five notes three semitones apart, 79 up to 91. The last starts at 0.24 and ends at 0.49, just
// inside the track.
Track suggestItems() {
    Track t(0.5f, false);
    for (int i = 0; i < 5; ++i) {
        chime(t, 0.06f * static_cast<float>(i), noteHz(79 + 3 * i), 0.25f, 0.4f);
    }
    return finished(t);
}

// Noise sweeping between two frequencies; their order makes it rise or fall. The clicks are spread
// evenly from the start: 5 in 0.7 s are 0.14 s apart, the last at 0.56. With 0 clicks the loop
// body, and its division by the count, never runs.
Track whoosh(float length, float fromHz, float toHz, int clicks) {
    Track t(length, false);
    t.add(Noise{0, length, 0.9f, length * 0.4f, 3, fromHz, toHz});
    for (int i = 0; i < clicks; ++i) {
        t.add(Tone{length * static_cast<float>(i) / static_cast<float>(clicks), 0.04f, 1200, 800,
                   Wave::Triangle, 0.12f, 0.001f, 60});
    }
    return finished(t);
}

// A very short snip of noise, then from 0.05 on a tone sinking from 1400 to 300 Hz.
Track bombDefuse() {
    Track t(0.5f, false);
    t.add(Noise{0, 0.04f, 0.8f, 0.001f, 60, 8000, 8000});
    t.add(Tone{0.05f, 0.45f, 1400, 300, Wave::Sine, 0.5f, 0.01f, 3});
    return finished(t);
}

Track explosion(float length, float thumpHz) {
    Track t(length, false);
    t.add(Noise{0, length, 1.0f, 0.003f, 5, 2500, 300});
    t.add(Tone{0, length * 0.7f, thumpHz * 2, thumpHz, Wave::Sine, 0.9f, 0.002f, 5});
    return finished(t);
}

// Both layers rise over the same 0.9 s, the noise from 500 to 5000 Hz and the quieter saw from 180
// to 900 Hz.
Track rocketFlying() {
    Track t(0.9f, false);
    t.add(Noise{0, 0.9f, 0.7f, 0.3f, 1.5f, 500, 5000});
    t.add(Tone{0, 0.9f, 180, 900, Wave::Saw, 0.15f, 0.2f, 1.5f});
    return finished(t);
}

// Two notes back to back, the second 5 semitones higher; 0.07 + 0.15 fills the 0.22 s track.
Track coinUp() {
    Track t(0.22f, false);
    t.add(Tone{0, 0.07f, noteHz(83), noteHz(83), Wave::Square, 0.4f, 0.002f, 4});
    t.add(Tone{0.07f, 0.15f, noteHz(88), noteHz(88), Wave::Square, 0.4f, 0.002f, 10});
    return finished(t);
}

Track coinBlast() {
    Track t(0.5f, false);
    const int notes[] = {88, 91, 86, 93, 89};
    for (int i = 0; i < 5; ++i)
        chime(t, 0.07f * static_cast<float>(i), noteHz(notes[i]), 0.2f, 0.5f);
    return finished(t);
}

// A dry wooden tick, short enough to leave the second around it quiet.
Track timerTick() {
    Track t(0.15f, false);
    t.add(Noise{0, 0.015f, 0.6f, 0.001f, 120, 5000, 2500});
    t.add(Tone{0, 0.15f, 1500, 1100, Wave::Square, 0.7f, 0.001f, 14});
    return finished(t);
}

}  // namespace

// The recipes hold functions, not tracks, so building this list synthesises nothing. Builders that
// take parameters are wrapped in lambdas to give them the same call without arguments.
std::vector<SoundRecipe> effectRecipes() {
    std::vector<SoundRecipe> recipes = {
        {"button01", SoundFormat::Wav, button},
        {"exit_popup", SoundFormat::Wav, exitPopup},
        {"select_item", SoundFormat::Wav, selectItem},
        {"select_wrong", SoundFormat::Wav, selectWrong},
        {"combo", SoundFormat::Wav, combo},
        {"eat_star", SoundFormat::Wav, eatStar},
        {"suggest_items", SoundFormat::Wav, suggestItems},
        {"swap_items", SoundFormat::Wav, [] { return whoosh(0.6f, 400, 3000, 0); }},
        {"mix_items", SoundFormat::Wav, [] { return whoosh(0.7f, 3000, 500, 5); }},
        {"bomb_defuse", SoundFormat::Wav, bombDefuse},
        {"bomb_explosion", SoundFormat::Wav, [] { return explosion(1.0f, 55); }},
        {"rocket_flying", SoundFormat::Wav, rocketFlying},
        {"rocket_explosion", SoundFormat::Wav, [] { return explosion(0.6f, 90); }},
        {"coin_up", SoundFormat::Wav, coinUp},
        {"coin_blast", SoundFormat::Wav, coinBlast},
        {"timer_tick", SoundFormat::Wav, timerTick},
    };
    for (int k = 0; k < 8; ++k) {
        // Adds combo1 to combo8 for k = 0 to 7. k is captured by value because the lambda is
        // called after the loop variable is gone.
        recipes.push_back(
            {"combo" + std::to_string(k + 1), SoundFormat::Wav, [k] { return comboStep(k); }});
    }
    return recipes;
}

}  // namespace soundgen
