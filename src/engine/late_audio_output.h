// An audio output whose device comes after the game has started. Opening a
// device can take a tenth of a second or more (a sound server's scan, the time
// a machine without a sound card takes to say so), which the first frame must
// not wait for. Until the device comes, the sources that loop (music, a
// burning fuse) are remembered and started on it when it does; the one-shot
// effects of those first moments are dropped.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_output.h"

namespace tess {

struct OpenedAudio {
    std::shared_ptr<AudioOutput> output;  // none: the game is silent
    std::string problem;                  // why there is none
};

class LateAudioOutput final : public AudioOutput {
  public:
    explicit LateAudioOutput(std::future<OpenedAudio> opening) : opening_(std::move(opening)) {}

    // Takes the device once it has been opened; call it every frame.
    void poll();
    // Opened, or found missing.
    bool settled() const { return !opening_.valid(); }
    // Waits until it is either, and takes it: a run ends with the outcome said.
    void settle();

    void sourceStarted(const AudioStart& start) override;
    void sourceStopped(AudioSourceId source) override;
    void volumeChanged(AudioSourceId source, float volume) override;
    void reopen() override;
    void setSuspended(bool suspended) override;

  private:
    struct Looping {
        AudioSourceId source;
        std::string clip;
        float volume;
        uint64_t frame;
    };
    void forget(AudioSourceId source);

    std::future<OpenedAudio> opening_;
    std::shared_ptr<AudioOutput> device_;
    std::vector<Looping> looping_;  // in the order they started
    bool suspended_ = false;
};

}  // namespace tess
