// The scene's platform outputs that a back end attaches to: sound and haptics.
// With nothing attached, sound and haptic requests go nowhere, which is how a
// silent headless run works.
#pragma once

#include <memory>

#include "engine/audio_output.h"
#include "engine/haptics.h"

namespace tess {

class OutputDevices {
  public:
    AudioOutput* audio() const { return audio_.get(); }
    void attachAudio(std::shared_ptr<AudioOutput> audio) { audio_ = std::move(audio); }
    Haptics* haptics() const { return haptics_.get(); }
    void attachHaptics(std::shared_ptr<Haptics> haptics) { haptics_ = std::move(haptics); }

    // Ids are unique within the scene, so a back end can key its channels by them.
    AudioSourceId newAudioSourceId() { return ++lastAudioSourceId_; }

  private:
    std::shared_ptr<AudioOutput> audio_;
    std::shared_ptr<Haptics> haptics_;
    AudioSourceId lastAudioSourceId_ = 0;
};

}  // namespace tess
