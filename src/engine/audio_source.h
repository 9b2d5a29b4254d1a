// Stand-in for an audio source: a named clip played once or looped, at a
// volume. Playback time advances with the frame time and the clip's length, so
// a one-shot ends by itself headless; the scene's audio output, when one is
// attached, is told of every start, stop and volume change and makes the sound.
#pragma once

#include <string>

#include "engine/audio_output.h"
#include "engine/component.h"

namespace tess {

class AudioSource : public Component {
  public:
    std::string clip;         // the name a back end resolves to a sound file
    float clipLength = 1.0f;  // seconds
    bool loop = false;

    float volume() const { return volume_; }
    // Clamped to 0..1.
    void setVolume(float volume);

    // Plays from the start, restarting the clip if it is playing.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    float time() const { return time_; }
    AudioSourceId id() const { return id_; }

    void awake() override;
    void update(float dt) override;
    void onDestroy() override;

  private:
    AudioOutput* output() const;

    AudioSourceId id_ = 0;
    float volume_ = 1;
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace tess
