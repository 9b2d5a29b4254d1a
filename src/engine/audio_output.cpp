/*
 * Records audio traffic in memory: started_ is a log that only grows, while playing_ holds a
 * source's latest volume from its start to its stop.
 */
#include "engine/audio_output.h"

namespace tess {

void RecordingAudioOutput::sourceStarted(const AudioStart& start) {
    // Copies the clip name, because start.clip is a view that may not outlive the call.
    started_.push_back({start.frame, start.source, std::string(start.clip)});
    playing_[start.source] = start.volume;
}

void RecordingAudioOutput::sourceStopped(AudioSourceId source) {
    playing_.erase(source);
}

void RecordingAudioOutput::volumeChanged(AudioSourceId source, float volume) {
    const auto it = playing_.find(source);
    // An unknown id is not inserted, so playingVolume() still answers none for it.
    if (it != playing_.end()) it->second = volume;
}

std::vector<std::string> RecordingAudioOutput::clipNames() const {
    std::vector<std::string> names;
    names.reserve(started_.size());
    for (const Started& s : started_) names.push_back(s.clip);
    return names;
}

std::optional<float> RecordingAudioOutput::playingVolume(AudioSourceId source) const {
    const auto it = playing_.find(source);
    if (it == playing_.end()) return std::nullopt;
    return it->second;
}

}  // namespace tess
