/*
 * Forwards sound calls to a device that is opened elsewhere and arrives through a future. Each
 * override polls for it before forwarding. Until it is there, looping sources wait in a list that
 * later starts, stops and volume changes edit, and poll() starts them on the device in order.
 */
#include "engine/late_audio_output.h"

#include <algorithm>
#include <chrono>

#include "engine/log.h"

namespace tess {

void LateAudioOutput::poll() {
    if (!opening_.valid() ||
        opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // get() empties the future, which is what makes settled() true, so the outcome is taken once.
    OpenedAudio opened = opening_.get();
    if (!opened.output) {
        logLine("sound off: " + opened.problem);
        looping_.clear();
        return;
    }
    device_ = std::move(opened.output);
    // Passes on a suspension that came before the device did, ahead of starting the loops.
    if (suspended_) device_->setSuspended(true);
    for (const Looping& loop : looping_) {
        device_->sourceStarted({loop.source, loop.clip, loop.volume, true, loop.frame});
    }
    looping_.clear();
}

void LateAudioOutput::settle() {
    if (opening_.valid()) opening_.wait();
    poll();
}

void LateAudioOutput::forget(AudioSourceId source) {
    std::erase_if(looping_, [source](const Looping& loop) { return loop.source == source; });
}

void LateAudioOutput::sourceStarted(const AudioStart& start) {
    poll();
    if (device_) {
        device_->sourceStarted(start);
        return;
    }
    // A source started again replaces its remembered loop, so it is not started twice; a one-shot
    // start just removes it.
    forget(start.source);
    if (start.loop && !settled()) {
        looping_.push_back({start.source, std::string(start.clip), start.volume, start.frame});
    }
}

void LateAudioOutput::sourceStopped(AudioSourceId source) {
    poll();
    if (device_) {
        device_->sourceStopped(source);
    } else {
        forget(source);
    }
}

void LateAudioOutput::volumeChanged(AudioSourceId source, float volume) {
    poll();
    if (device_) {
        device_->volumeChanged(source, volume);
        return;
    }
    for (Looping& loop : looping_) {
        if (loop.source == source) loop.volume = volume;
    }
}

void LateAudioOutput::setSuspended(bool suspended) {
    suspended_ = suspended;
    poll();
    if (device_) device_->setSuspended(suspended);
}

void LateAudioOutput::reopen() {
    poll();
    if (device_) device_->reopen();
}

}  // namespace tess
