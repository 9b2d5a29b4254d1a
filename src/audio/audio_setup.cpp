/*
 * Fills a root object with an AudioManager, one child per row of the effect table and a Music
 * child holding the numbered tracks. Object names are the lookup keys for effects, since
 * AudioManager finds them by child name. Tracks are reached through bgList instead, so there their
 * order counts.
 */
#include "audio/audio_setup.h"

#include <array>
#include <string>
#include <string_view>

#include "audio/audio_manager.h"
#include "audio/sound_names.h"
#include "engine/audio_source.h"
#include "engine/scene.h"

namespace tess {
namespace {

// One row per effect; a sound without a row gets no child here, so playing it by name does
// nothing.
struct EffectClip {
    std::string_view name;
    float seconds;
    float volume;
};

// Clip names equal the sound names; the back end finds the files by them.
constexpr EffectClip EFFECT_CLIPS[] = {
    {sound::BUTTON, 0.3f, 1.0f},
    {sound::EXIT_POPUP, 0.3f, 1.0f},
    {sound::SELECT_ITEM, 0.25f, 0.9f},
    {sound::SELECT_WRONG, 0.4f, 1.0f},
    {sound::COMBO, 0.8f, 1.0f},
    {sound::COMBO_STEPS[0], 0.8f, 1.0f},
    {sound::COMBO_STEPS[1], 0.8f, 1.0f},
    {sound::COMBO_STEPS[2], 0.8f, 1.0f},
    {sound::COMBO_STEPS[3], 0.8f, 1.0f},
    {sound::COMBO_STEPS[4], 0.8f, 1.0f},
    {sound::COMBO_STEPS[5], 0.8f, 1.0f},
    {sound::COMBO_STEPS[6], 0.8f, 1.0f},
    {sound::COMBO_STEPS[7], 0.8f, 1.0f},
    {sound::EAT_STAR, 0.5f, 0.8f},
    {sound::SUGGEST_ITEMS, 0.8f, 1.0f},
    {sound::SWAP_ITEMS, 1.0f, 1.0f},
    {sound::MIX_ITEMS, 1.0f, 1.0f},
    {sound::BOMB_DEFUSE, 1.0f, 1.0f},
    {sound::BOMB_EXPLOSION, 1.5f, 1.0f},
    {sound::ROCKET_FLYING, 1.2f, 0.9f},
    {sound::ROCKET_EXPLOSION, 1.0f, 1.0f},
    {sound::COIN_UP, 0.4f, 0.7f},
    {sound::COIN_BLAST, 0.8f, 1.0f},
    {sound::TIMER_TICK, 0.2f, 0.8f},
};

constexpr float MUSIC_TRACK_SECONDS = 120.0f;

// The child hangs on the manager's own object, because findEffect searches there.
void addEffect(GameObject& root, const EffectClip& effect) {
    GameObject& child = root.scene().createObject(std::string(effect.name), &root);
    AudioSource& source = child.addComponent<AudioSource>();
    source.clip = effect.name;
    source.clipLength = effect.seconds;
    source.setVolume(effect.volume);
}

}  // namespace

void buildAudioManager(GameObject& root) {
    AudioManager& manager = root.addComponent<AudioManager>();
    for (const EffectClip& effect : EFFECT_CLIPS) addEffect(root, effect);
    GameObject& music = root.scene().createObject("Music", &root);
    for (int i = 0; i < MUSIC_TRACK_COUNT; ++i) {
        // Names count from 1 and bgList from 0: i = 0 makes track1, and FIRST_TRACK_INDEX 1
        // therefore means track2.
        const std::string number = std::to_string(i + 1);
        GameObject& track = root.scene().createObject("track" + number, &music);
        AudioSource& source = track.addComponent<AudioSource>();
        source.clip = "music/track" + number;
        source.clipLength = MUSIC_TRACK_SECONDS;
        source.loop = true;
        source.setVolume(MUSIC_TRACK_VOLUME);
        // Order matters: at early levels AudioManager draws from the first six entries, here
        // track1 to track6.
        manager.bgList.push_back(&source);
    }
}

}  // namespace tess
