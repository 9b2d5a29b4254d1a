// Plays the scene's audio sources through SDL_mixer. An effect is a WAV file
// under the sounds folder, named by its clip ("button01" is button01.wav),
// loaded once and played on a free channel. Music ("music/track1") is an Ogg
// Vorbis file streamed from disk, one track at a time, looped when its source
// loops: a minute of decoded stereo would cost ten megabytes a track. Without
// an audio device `open` gives none and says why, and the game is silent.
// `open` touches no game state, so it may run on a thread of its own.
#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio_output.h"
#include "engine/late_audio_output.h"
#include "platform/sdl/sdl_handles.h"

namespace tess::sdl {

class MixerAudioOutput final : public AudioOutput {
  public:
    static OpenedAudio open(std::filesystem::path soundsDir);
    // `open` on a thread of its own, so the first frame need not wait for the device.
    static std::future<OpenedAudio> openInBackground(std::filesystem::path soundsDir);
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    void sourceStarted(const AudioStart& start) override;
    void sourceStopped(AudioSourceId source) override;
    void volumeChanged(AudioSourceId source, float volume) override;
    void setSuspended(bool suspended) override;

  private:
    explicit MixerAudioOutput(std::filesystem::path soundsDir) : soundsDir_(std::move(soundsDir)) {}
    // The loaded clip, or none (logged once) when its file is missing.
    Mix_Chunk* clip(std::string_view name);
    Mix_Music* track(std::string_view name);
    void startMusic(const AudioStart& start);

    struct Playing {
        int channel;
        Mix_Chunk* chunk;
    };
    std::filesystem::path soundsDir_;
    std::map<std::string, ChunkPtr, std::less<>> clips_;
    std::map<AudioSourceId, Playing> playing_;
    std::map<std::string, MusicPtr, std::less<>> tracks_;
    std::optional<AudioSourceId> musicSource_;
};

}  // namespace tess::sdl
