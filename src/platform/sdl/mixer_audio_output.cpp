/*
 * Plays the sounds of audio sources through SDL_mixer: names starting with "music/" go to its
 * single music stream, the others to a free effect channel. Files are loaded on first use and kept
 * until the destructor. Later stops and volume changes find their sound by source, first as the
 * music, then in the table of playing effects.
 */
#include "platform/sdl/mixer_audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace tess::sdl {
namespace {

constexpr int CHANNEL_COUNT = 32;
// Passed as the chunk size of Mix_OpenAudio, which counts it in sample frames. A larger value
// delays each sound more; a smaller one risks gaps.
constexpr int BUFFER_BYTES = 1024;

// A sound file is read on its first use and kept; one that cannot be read is
// remembered as none, so it is reported once.
template <typename Handle, typename Load>
auto* loadOnce(std::map<std::string, Handle, std::less<>>& loaded, std::string_view name,
               std::string_view extension, Load load, const std::filesystem::path& folder) {
    // The map's transparent comparison lets a string_view be looked up directly, so a string is
    // built only on the first use of a name.
    auto it = loaded.find(name);
    if (it == loaded.end()) {
        const std::filesystem::path file = folder / (std::string(name) + std::string(extension));
        Handle handle(load(file.c_str()));
        if (!handle) logWarning("sound: cannot load " + file.string() + ": " + Mix_GetError());
        it = loaded.emplace(std::string(name), std::move(handle)).first;
    }
    return it->second.get();
}

bool isMusic(std::string_view clip) {
    return clip.starts_with("music/");
}

// The mixer's scale runs from 0 to MIX_MAX_VOLUME, 128: 0.5 gives 64, and 1.7 is clamped to 128.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

OpenedAudio MixerAudioOutput::open(std::filesystem::path soundsDir) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, BUFFER_BYTES) != 0) {
        // The game plays on silently; the log says why.
        OpenedAudio none{nullptr, std::string("no audio device (") + SDL_GetError() + ")"};
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return none;
    }
    Mix_AllocateChannels(CHANNEL_COUNT);
    return {std::shared_ptr<MixerAudioOutput>(new MixerAudioOutput(std::move(soundsDir))), {}};
}

// Playback stops first, then the maps are emptied while the mixer is still open. Left to member
// destruction, the handles would outlive Mix_CloseAudio.
MixerAudioOutput::~MixerAudioOutput() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    clips_.clear();
    tracks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::future<OpenedAudio> MixerAudioOutput::openInBackground(std::filesystem::path soundsDir) {
    // The task owns its copy of the path. A future from std::async waits in its destructor, so
    // dropping the result still blocks until opening is done.
    return std::async(std::launch::async, [soundsDir = std::move(soundsDir)] {
        OpenedAudio opened = open(soundsDir);
        // SDL keeps per-thread data (its error text) that only its own threads free.
        SDL_TLSCleanup();
        return opened;
    });
}

Mix_Chunk* MixerAudioOutput::clip(std::string_view name) {
    return loadOnce(
        clips_, name, ".wav", [](const char* file) { return Mix_LoadWAV(file); }, soundsDir_);
}

Mix_Music* MixerAudioOutput::track(std::string_view name) {
    return loadOnce(tracks_, name, ".ogg", Mix_LoadMUS, soundsDir_);
}

// Mix_PlayMusic counts plays, so 1 is once, whereas Mix_PlayChannel counts repeats, so 0 is once;
// -1 loops in both. New music takes over musicSource_, so a later stop from the previous source
// does not silence it.
void MixerAudioOutput::startMusic(const AudioStart& start) {
    Mix_Music* music = track(start.clip);
    if (!music || Mix_PlayMusic(music, start.loop ? -1 : 1) != 0) return;
    Mix_VolumeMusic(mixVolume(start.volume));
    musicSource_ = start.source;
}

void MixerAudioOutput::sourceStarted(const AudioStart& start) {
    // A source has one sound at a time: restarting it ends the old one, which would otherwise lose
    // its table entry and play on.
    sourceStopped(start.source);
    if (isMusic(start.clip)) {
        startMusic(start);
        return;
    }
    Mix_Chunk* chunk = clip(start.clip);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, start.loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this effect is dropped
    Mix_Volume(channel, mixVolume(start.volume));
    playing_[start.source] = {channel, chunk};
}

void MixerAudioOutput::sourceStopped(AudioSourceId source) {
    if (musicSource_ == source) {
        Mix_HaltMusic();
        musicSource_.reset();
        return;
    }
    // An effect that ends by itself keeps its entry until its source stops or starts again, hence
    // the check of channel and chunk below.
    const auto it = playing_.find(source);
    if (it == playing_.end()) return;
    // The channel may since have finished and been taken by another clip.
    if (Mix_Playing(it->second.channel) && Mix_GetChunk(it->second.channel) == it->second.chunk) {
        Mix_HaltChannel(it->second.channel);
    }
    playing_.erase(it);
}

void MixerAudioOutput::volumeChanged(AudioSourceId source, float volume) {
    if (musicSource_ == source) {
        Mix_VolumeMusic(mixVolume(volume));
        return;
    }
    const auto it = playing_.find(source);
    if (it != playing_.end()) Mix_Volume(it->second.channel, mixVolume(volume));
}

// Channels and music pause separately, so both calls are needed. A paused channel still counts as
// playing, so sourceStopped can halt it meanwhile.
void MixerAudioOutput::setSuspended(bool suspended) {
    if (suspended) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace tess::sdl
