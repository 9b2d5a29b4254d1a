/*
 * Keeps one current music track playing and starts named effects on request. start registers the
 * manager and runs loadData, which reads the three saved switches, picks a track and schedules a
 * report to the settings listener. Music volume works as a pair: methods set a target, and update
 * moves the current value towards it frame by frame and writes it into the track. Switching music
 * off means volume zero, not a stopped track.
 */
#include "audio/audio_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/audio_keys.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "state/full_music_level.h"
#include "state/pref_keys.h"
#include "state/saved_range.h"

namespace tess {
namespace {

// A key that was never saved reads as 1, so a setting is on until the player turns it off; a
// stored value other than 1 counts as off.
bool readSetting(const PrefsStore& prefs, std::string_view key) {
    return prefs.readInt(key, 1) == 1;
}

}  // namespace

void AudioManager::awake() {
    scene().setInstance<AudioManager>(this);
}

void AudioManager::start() {
    scene().setInstance<AudioManager>(this);
    loadData();
}

void AudioManager::loadData() {
    const PrefsStore& prefs = scene().prefs();
    musicEnable_ = readSetting(prefs, audio_keys::MUSIC_ENABLE);
    effectEnable_ = readSetting(prefs, audio_keys::EFFECT_ENABLE);
    vibrateEnable_ = readSetting(prefs, audio_keys::VIBRATE_ENABLE);
    targetMusicVolume_ = musicVolume_;
    currentMusicVolume_ = musicVolume_;
    randomBackground();
    // The listener and the settings are read when the delay ends, not here, so a listener set
    // within those 0.1 seconds still gets the report.
    doSmthAfter(SETTINGS_REPORT_DELAY, [this] { reportSettings(); });
}

// Null when no child has the name or the child has no AudioSource; both play methods then do
// nothing.
AudioSource* AudioManager::findEffect(std::string_view name) const {
    const GameObject* child = gameObject().findChild(name);
    return child ? child->getComponent<AudioSource>() : nullptr;
}

void AudioManager::playAudio(std::string_view name) {
    if (!effectEnable_) return;
    if (AudioSource* source = findEffect(name)) source->play();
}

void AudioManager::playDuplicatedAudio(std::string_view name, float volume) {
    if (!effectEnable_) return;
    const AudioSource* original = findEffect(name);
    if (!original) return;
    // Named apart from the original so lookups by sound name never land on a copy.
    GameObject& copy = scene().createObject(std::string(name) + " copy", &gameObject());
    AudioSource& source = copy.addComponent<AudioSource>();
    source.clip = original->clip;
    source.clipLength = original->clipLength;
    source.loop = original->loop;
    // Zero is a real volume and plays silently; only a negative one such as OWN_VOLUME falls back
    // to the original's.
    source.setVolume(volume >= 0 ? volume : original->volume());
    source.play();
    copy.destroyAfter(DUPLICATE_LIFETIME);
}

void AudioManager::doHaptic() {
    if (!vibrateEnable_) return;
    if (Haptics* haptics = scene().outputs().haptics()) haptics->softImpact();
}

// Expects a non-empty bgList, which randomBackground checks first: with no tracks the first-launch
// branch would return -1.
int AudioManager::pickTrackIndex(const AudioSource* previous) {
    PrefsStore& prefs = scene().prefs();
    const int trackCount = static_cast<int>(bgList.size());
    if (prefs.readInt(audio_keys::HAS_FIRST_MUSIC) != 1) {
        prefs.writeInt(audio_keys::HAS_FIRST_MUSIC, 1);
        prefs.flush();
        // With a single track, min(1, 0) gives index 0 instead of one past the end.
        return std::min(FIRST_TRACK_INDEX, trackCount - 1);
    }
    const int level = readUnlockedLevel(prefs);
    // With eight tracks, an early level draws from indexes 0 to 5 and a later one from 0 to 7.
    const int range =
        level < START_FULLMUSIC_LEVEL ? std::min(EARLY_TRACK_COUNT, trackCount) : trackCount;
    // A scene with too few tracks must not spin here forever.
    const bool canAvoidPrevious =
        std::any_of(bgList.begin(), bgList.begin() + range,
                    [previous](const ComponentRef<AudioSource>& t) { return t.get() != previous; });
    int index = scene().random().randInt(0, range);
    while (canAvoidPrevious && bgList[index].get() == previous) {
        index = scene().random().randInt(0, range);
    }
    return index;
}

void AudioManager::randomBackground() {
    AudioSource* previous = bg_.get();
    if (previous) {
        previous->stop();
        // The glide wrote into the track's volume; give it back its own for its next turn.
        previous->setVolume(musicVolume_);
    }
    bg_.reset();
    if (bgList.empty()) return;
    bg_ = bgList[pickTrackIndex(previous)];
    AudioSource* track = bg_.get();
    if (!track) return;
    track->play();
    // Read before updateMusicVolume, which overwrites the track's volume: with music off it writes
    // 0, and the track's own level would be lost.
    musicVolume_ = track->volume();
    updateMusicVolume(musicEnable_ ? musicVolume_ : 0, false);
}

void AudioManager::updateMusicVolume(float v, bool smooth) {
    targetMusicVolume_ = v;
    if (smooth) return;
    currentMusicVolume_ = v;
    if (AudioSource* track = bg_.get()) track->setVolume(v);
}

void AudioManager::fadeOutMusic() {
    // Without the check, a muted track would glide from 0 up to 0.2 and be heard.
    if (musicEnable_) targetMusicVolume_ = FADED_MUSIC_VOLUME;
}

void AudioManager::fadeInMusic() {
    if (musicEnable_) targetMusicVolume_ = musicVolume_;
}

void AudioManager::update(float /*dt*/) {
    if (targetMusicVolume_ == currentMusicVolume_) return;
    // Per frame, not per second, so the glide is as long in frames at any rate.
    currentMusicVolume_ = currentMusicVolume_ * GLIDE_KEEP + targetMusicVolume_ * (1 - GLIDE_KEEP);
    // Fading from 1.0 to 0.2, the first frame gives 0.984, and after 183 frames the gap is under
    // 0.02 and snaps. The snap makes both values equal, so the test at the top ends the work from
    // then on.
    if (std::fabs(currentMusicVolume_ - targetMusicVolume_) < GLIDE_SNAP) {
        currentMusicVolume_ = targetMusicVolume_;
    }
    if (AudioSource* track = bg_.get()) track->setVolume(currentMusicVolume_);
}

void AudioManager::saveSetting(std::string_view key, bool enabled) {
    PrefsStore& prefs = scene().prefs();
    prefs.writeInt(key, enabled ? 1 : 0);
    prefs.flush();
}

bool AudioManager::changeMusicState() {
    musicEnable_ = !musicEnable_;
    saveSetting(audio_keys::MUSIC_ENABLE, musicEnable_);
    // The jump also drops a fade in progress: switching on returns straight to the track's own
    // volume.
    updateMusicVolume(musicEnable_ ? musicVolume_ : 0, false);
    if (AudioSettingsListener* listener = settingsListener())
        listener->onMusicSetting(musicEnable_);
    return musicEnable_;
}

bool AudioManager::changeEffectState() {
    effectEnable_ = !effectEnable_;
    saveSetting(audio_keys::EFFECT_ENABLE, effectEnable_);
    if (AudioSettingsListener* listener = settingsListener()) {
        listener->onEffectSetting(effectEnable_);
    }
    return effectEnable_;
}

bool AudioManager::changeVibrateState() {
    vibrateEnable_ = !vibrateEnable_;
    saveSetting(audio_keys::VIBRATE_ENABLE, vibrateEnable_);
    if (AudioSettingsListener* listener = settingsListener()) {
        listener->onVibrateSetting(vibrateEnable_);
    }
    return vibrateEnable_;
}

AudioSettingsListener* AudioManager::settingsListener() const {
    // The reference holds a Component, so the cast crosses over to the interface, which
    // setSettingsListener requires the same object to implement. An empty reference gives null.
    return dynamic_cast<AudioSettingsListener*>(settingsListener_.get());
}

void AudioManager::reportSettings() const {
    AudioSettingsListener* listener = settingsListener();
    if (!listener) return;
    listener->onMusicSetting(musicEnable_);
    listener->onEffectSetting(effectEnable_);
    listener->onVibrateSetting(vibrateEnable_);
}

}  // namespace tess
