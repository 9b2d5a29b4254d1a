// Sound effects and haptic taps from anywhere in the game, through the scene's
// audio manager; a scene without one stays silent.
#pragma once

#include <string_view>

#include "audio/audio_manager.h"
#include "engine/scene.h"

namespace tess {

// An overlapping play of the named effect at its own volume.
inline void playEffect(const Scene& scene, std::string_view name) {
    if (AudioManager* audio = scene.instance<AudioManager>()) {
        audio->playDuplicatedAudio(name, AudioManager::OWN_VOLUME);
    }
}

inline void hapticTap(const Scene& scene) {
    if (AudioManager* audio = scene.instance<AudioManager>()) audio->doHaptic();
}

}  // namespace tess
