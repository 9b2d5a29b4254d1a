// A scene with the real ad manager and analytics chain over a memory store and
// a manual clock that outlive it, so a test can relaunch the game on the same
// device. Frames are 1/60 s; the game clock is their sum.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "engine/clock.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "scenes/play_screen_template.h"
#include "scripted_ads.h"
#include "services/analytics_sink.h"

namespace tess::ads_test {

// 2026-05-04 18:30 UTC.
inline constexpr int64_t MAY_4_EVENING = 1777919400;

// The scene, the store, the clock and the ad manager; the networks are the
// rig's own.
struct AdSceneRig {
    static constexpr float DT = 1.0f / 60;

    std::shared_ptr<MemoryPrefsStore> prefs = std::make_shared<MemoryPrefsStore>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(MAY_4_EVENING);
    std::shared_ptr<RecordingAnalyticsSink> sink;
    std::unique_ptr<Scene> scene;
    PlayServices services;
    AdsManager* ads = nullptr;

    // Set-up with every format on one network.
    void setUpAll(int32_t network) { setUp(network, network, network, network); }
    void setUp(int32_t banner, int32_t inter, int32_t reward, int32_t openAd) {
        ads->setBannerType(banner);
        ads->setInterType(inter);
        ads->setRewardType(reward);
        ads->setAOAType(openAd);
        ads->finishSetupType();
    }

    void step() { scene->step(DT); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) step();
    }
    int frame() const { return static_cast<int>(scene->frameCount()); }
    const std::vector<std::string>& events() const { return sink->sentEvents(); }

  protected:
    // A new process over the same store and clock, its ad manager not yet stepped.
    void buildScene() {
        scene.reset();
        SceneServices sceneServices;
        sceneServices.prefs = prefs;
        sceneServices.clock = clock;
        scene = std::make_unique<Scene>(sceneServices);
        sink = std::make_shared<RecordingAnalyticsSink>();
        services = buildPlayServices(*scene, sink);
        ads = &scene->createObject("AdsManager").addComponent<AdsManager>();
        services.analyticManager->setAdTuning(ads);
    }
};

struct AdsRig : AdSceneRig {
    std::shared_ptr<ScriptedNetworks> networks;

    // A new process over the same store and clock; its first frame has run.
    void launch() {
        buildScene();
        networks = std::make_shared<ScriptedNetworks>();
        ads->networks = networks;
        step();
    }

    // Runs frames until the game clock reaches `seconds` since launch.
    void runUntil(double seconds) { frames(static_cast<int>(std::lround(seconds * 60)) - frame()); }
};

}  // namespace tess::ads_test
