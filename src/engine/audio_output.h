// The seam between the scene's audio sources and whatever makes the sound: a
// platform back end (SDL_mixer) or a recorder for tests and replays. Sources
// report every start, stop and volume change with an id that stays the same
// for the life of the source, so a back end can key its channels by it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

using AudioSourceId = uint32_t;

struct AudioStart {
    AudioSourceId source = 0;
    std::string_view clip;
    float volume = 1;
    bool loop = false;
    uint64_t frame = 0;  // the scene frame the play began in
};

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    // Playback from the clip's start; a source that restarts is stopped first.
    virtual void sourceStarted(const AudioStart& start) = 0;
    // Sent once per start: on stop(), at the end of a one-shot, or when the source goes.
    virtual void sourceStopped(AudioSourceId source) = 0;
    // Only sent for a playing source.
    virtual void volumeChanged(AudioSourceId source, float volume) = 0;
    // Opens the device again with its current settings, after another app
    // (a video ad) may have taken it; nothing where that cannot happen.
    virtual void reopen() {}
    // While the app is away everything playing holds still, and goes on from
    // there on return.
    virtual void setSuspended(bool /*suspended*/) {}
};

// Keeps every started clip in order, and what is playing now at which volume.
class RecordingAudioOutput final : public AudioOutput {
  public:
    struct Started {
        uint64_t frame;
        AudioSourceId source;
        std::string clip;
    };

    void sourceStarted(const AudioStart& start) override;
    void sourceStopped(AudioSourceId source) override;
    void volumeChanged(AudioSourceId source, float volume) override;
    void reopen() override { ++reopenCount_; }

    const std::vector<Started>& started() const { return started_; }
    int reopenCount() const { return reopenCount_; }
    // Names of the started clips, in order.
    std::vector<std::string> clipNames() const;
    // The volume a playing source was last given; none when it is not playing.
    std::optional<float> playingVolume(AudioSourceId source) const;

  private:
    std::vector<Started> started_;
    std::map<AudioSourceId, float> playing_;
    int reopenCount_ = 0;
};

}  // namespace tess
