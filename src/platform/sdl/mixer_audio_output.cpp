#include "platform/sdl/mixer_audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace tess::sdl {
namespace {

constexpr int CHANNEL_COUNT = 32;
constexpr int BUFFER_BYTES = 1024;

int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::shared_ptr<MixerAudioOutput> MixerAudioOutput::open(std::filesystem::path soundsDir) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, BUFFER_BYTES) != 0) {
        logLine(std::string("sound off: no audio device (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(CHANNEL_COUNT);
    return std::shared_ptr<MixerAudioOutput>(new MixerAudioOutput(std::move(soundsDir)));
}

MixerAudioOutput::~MixerAudioOutput() {
    Mix_HaltChannel(-1);
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioOutput::clip(std::string_view name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        const std::filesystem::path file = soundsDir_ / (std::string(name) + ".wav");
        ChunkPtr chunk(Mix_LoadWAV(file.c_str()));
        if (!chunk) logLine("sound: cannot load " + file.string() + ": " + Mix_GetError());
        it = clips_.emplace(std::string(name), std::move(chunk)).first;
    }
    return it->second.get();
}

void MixerAudioOutput::sourceStarted(const AudioStart& start) {
    sourceStopped(start.source);
    Mix_Chunk* chunk = clip(start.clip);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, start.loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this effect is dropped
    Mix_Volume(channel, mixVolume(start.volume));
    playing_[start.source] = {channel, chunk};
}

void MixerAudioOutput::sourceStopped(AudioSourceId source) {
    const auto it = playing_.find(source);
    if (it == playing_.end()) return;
    // The channel may since have finished and been taken by another clip.
    if (Mix_Playing(it->second.channel) && Mix_GetChunk(it->second.channel) == it->second.chunk) {
        Mix_HaltChannel(it->second.channel);
    }
    playing_.erase(it);
}

void MixerAudioOutput::volumeChanged(AudioSourceId source, float volume) {
    const auto it = playing_.find(source);
    if (it != playing_.end()) Mix_Volume(it->second.channel, mixVolume(volume));
}

}  // namespace tess::sdl
