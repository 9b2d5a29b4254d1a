// A scene holding the real analytics chain and popup manager, over a memory
// store and a manual clock that outlive the scene, so a test can "relaunch"
// the game on the same device.
#pragma once

#include <memory>

#include "engine/clock.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "scenes/play_screen_template.h"
#include "services/analytics_sink.h"

namespace tess::services_test {

// 2023-06-15 12:00 UTC, day 166 of its year.
inline constexpr int64_t JUNE_15_NOON = 1686830400;
inline constexpr int64_t ONE_DAY = 86400;

struct ServicesRig {
    static constexpr float DT = 1.0f / 60;

    std::shared_ptr<MemoryPrefsStore> prefs = std::make_shared<MemoryPrefsStore>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(JUNE_15_NOON);
    std::shared_ptr<RecordingAnalyticsSink> sink;
    std::unique_ptr<Scene> scene;
    PlayServices services;

    // A new process: a fresh scene and sink over the same store and clock.
    // The objects are built but not started; step() runs their first frame.
    void launch() {
        scene.reset();
        SceneServices sceneServices;
        sceneServices.prefs = prefs;
        sceneServices.clock = clock;
        scene = std::make_unique<Scene>(sceneServices);
        sink = std::make_shared<RecordingAnalyticsSink>();
        services = buildPlayServices(*scene, sink);
    }

    void step(float dt = DT) { scene->step(dt); }
    void steps(int frames, float dt = DT) {
        for (int i = 0; i < frames; ++i) scene->step(dt);
    }

    AnalyticManager& analytics() const { return *services.analyticManager; }
    GameAnalytic& game() const { return *services.gameAnalytic; }
    NativeManager& native() const { return *services.nativeManager; }
    PopupManager& popups() const { return *services.popupManager; }
    const std::vector<std::string>& events() const { return sink->sentEvents(); }
};

}  // namespace tess::services_test
