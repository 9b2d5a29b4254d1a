/*
 * Forwards a sound name to the scene's AudioManager, looked up anew on each call, so the component
 * holds no state and needs no set-up order.
 */
#include "audio/audio_event.h"

#include "audio/audio_manager.h"
#include "engine/scene.h"

namespace tess {

void AudioEvent::onAudioEvent(std::string_view name) const {
    if (AudioManager* manager = scene().instance<AudioManager>()) manager->playAudio(name);
}

void AudioEvent::onAudioDuplicatedEvent(std::string_view name) const {
    if (AudioManager* manager = scene().instance<AudioManager>()) {
        manager->playDuplicatedAudio(name, AudioManager::OWN_VOLUME);
    }
}

}  // namespace tess
