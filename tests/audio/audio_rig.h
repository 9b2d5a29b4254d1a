// A scene holding the real audio manager object, with recording outputs and a
// memory store the test fills before the first frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/audio_setup.h"
#include "engine/audio_output.h"
#include "engine/haptics.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"

namespace tess::audio_test {

struct AudioRig {
    static constexpr float DT = 1.0f / 60;

    std::shared_ptr<MemoryPrefsStore> prefs = std::make_shared<MemoryPrefsStore>();
    std::shared_ptr<RecordingAudioOutput> output = std::make_shared<RecordingAudioOutput>();
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    std::unique_ptr<Scene> scene;
    AudioManager* manager = nullptr;
    std::vector<float> ownVolumes;  // each track's volume as built

    // Builds the audio object and runs the first frame, in which the manager starts.
    void start(uint64_t seed = 7) {
        SceneServices services;
        services.random = std::make_shared<Random>(seed);
        services.prefs = prefs;
        scene = std::make_unique<Scene>(services);
        scene->outputs().attachAudio(output);
        scene->outputs().attachHaptics(haptics);
        GameObject& root = scene->instantiate(buildAudioManager, "Audio");
        manager = root.getComponent<AudioManager>();
        for (const auto& track : manager->bgList) ownVolumes.push_back(track->volume());
        scene->step(DT);
    }

    void steps(int frames) {
        for (int i = 0; i < frames; ++i) scene->step(DT);
    }

    // Index of a track in bgList; -1 when it is none of them.
    int trackIndex(const AudioSource* track) const {
        for (size_t i = 0; i < manager->bgList.size(); ++i) {
            if (manager->bgList[i].get() == track) return static_cast<int>(i);
        }
        return -1;
    }

    int bgIndex() const { return trackIndex(manager->bg()); }

    // Clip names of the started effects, music left out.
    std::vector<std::string> effectsStarted() const {
        std::vector<std::string> effects;
        for (const std::string& clip : output->clipNames()) {
            if (!clip.starts_with("music/")) effects.push_back(clip);
        }
        return effects;
    }
};

}  // namespace tess::audio_test
