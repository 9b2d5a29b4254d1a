/*
 * Keeps a clip's playback time on the frame clock, whether or not an audio output is attached. The
 * output is told of changes under the id taken in awake(), and a one-shot that runs out ends
 * through the same stop() a caller uses.
 */
#include "engine/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/output_devices.h"
#include "engine/scene.h"

namespace tess {

AudioOutput* AudioSource::output() const {
    return scene().outputs().audio();
}

void AudioSource::awake() {
    id_ = scene().outputs().newAudioSourceId();
}

void AudioSource::setVolume(float volume) {
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    if (clamped == volume_) return;
    volume_ = clamped;
    if (!playing_) return;
    if (AudioOutput* out = output()) out->volumeChanged(id_, volume_);
}

void AudioSource::play() {
    stop();
    playing_ = true;
    time_ = 0;
    wake();
    if (AudioOutput* out = output()) {
        out->sourceStarted({id_, clip, volume_, loop, scene().frameCount()});
    }
}

void AudioSource::stop() {
    // Repeated stops end here, so the output hears one stop per start.
    if (!playing_) return;
    playing_ = false;
    if (AudioOutput* out = output()) out->sourceStopped(id_);
}

void AudioSource::update(float dt) {
    if (!playing_) {
        sleep();
        return;
    }
    time_ += dt;
    if (time_ < clipLength) return;
    if (!loop) {
        stop();
    } else if (clipLength > 0) {
        // Keeps the overshoot: a 2 second loop at 2.5 goes on from 0.5.
        time_ = std::fmod(time_, clipLength);
    }
}

void AudioSource::onDestroy() {
    stop();
}

}  // namespace tess
