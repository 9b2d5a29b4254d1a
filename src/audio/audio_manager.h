// Plays the background music and the named sound effects and gives haptic
// taps, each behind a player setting saved across launches. Effects are the
// children of this object, named by the sound name, each with one AudioSource;
// the music tracks are handed in through bgList by whoever builds the scene.
// Relies on the scene's prefs, random source and output devices.
#pragma once

#include <concepts>
#include <string_view>
#include <vector>

#include "audio/audio_settings_listener.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/object_ref.h"

namespace tess {

class AudioManager : public MBehaviour {
  public:
    // Below START_FULLMUSIC_LEVEL only the first EARLY_TRACK_COUNT tracks play.
    static constexpr int EARLY_TRACK_COUNT = 6;
    // The very first launch always starts with this track.
    static constexpr int FIRST_TRACK_INDEX = 1;
    static constexpr float FADED_MUSIC_VOLUME = 0.2f;
    static constexpr float DUPLICATE_LIFETIME = 10.0f;
    static constexpr float SETTINGS_REPORT_DELAY = 0.1f;
    // Per-frame glide: the share of the remaining gap kept, and the gap that snaps.
    static constexpr float GLIDE_KEEP = 0.98f;
    static constexpr float GLIDE_SNAP = 0.02f;
    // Passed as the volume of a duplicated play: keep the source's own volume.
    static constexpr float OWN_VOLUME = -1.0f;

    // The music tracks, in a fixed order; set before the first frame.
    std::vector<ComponentRef<AudioSource>> bgList;

    // Effects: a name without a child plays nothing.
    void playAudio(std::string_view name);
    // Plays a copy of the named effect, so plays overlap; volume < 0 keeps the
    // effect's own volume. The copy goes after DUPLICATE_LIFETIME seconds.
    void playDuplicatedAudio(std::string_view name, float volume);
    void doHaptic();

    void loadData();
    // Stops the playing track and starts another, never the same one.
    void randomBackground();
    // Glides to v, or with smooth false, jumps there at once.
    void updateMusicVolume(float v, bool smooth);
    void fadeOutMusic();
    void fadeInMusic();

    bool isMusicEnable() const { return musicEnable_; }
    bool isEffectEnable() const { return effectEnable_; }
    bool isVibrateEnable() const { return vibrateEnable_; }
    // Each toggle saves at once and returns the new state.
    bool changeMusicState();
    bool changeEffectState();
    bool changeVibrateState();

    AudioSource* bg() const { return bg_.get(); }
    // The playing track's own volume.
    float musicVolume() const { return musicVolume_; }
    float targetMusicVolume() const { return targetMusicVolume_; }
    float currentMusicVolume() const { return currentMusicVolume_; }

    // The listener is a component, so it reads as none once destroyed.
    template <class Listener>
    requires std::derived_from<Listener, Component> &&
        std::derived_from<Listener, AudioSettingsListener>
    void setSettingsListener(Listener* listener) { settingsListener_ = listener; }

    void awake() override;
    void start() override;
    void update(float dt) override;

  private:
    AudioSource* findEffect(std::string_view name) const;
    int pickTrackIndex(const AudioSource* previous);
    void saveSetting(std::string_view key, bool enabled);
    AudioSettingsListener* settingsListener() const;
    void reportSettings() const;

    ComponentRef<AudioSource> bg_;
    ComponentRef<Component> settingsListener_;
    bool musicEnable_ = true;
    bool effectEnable_ = true;
    bool vibrateEnable_ = true;
    float musicVolume_ = 1;
    float targetMusicVolume_ = 1;
    float currentMusicVolume_ = 1;
};

}  // namespace tess
