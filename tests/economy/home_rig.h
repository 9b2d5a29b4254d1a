// A home screen over a memory store and a manual clock: the HomeManager with
// its four offer buttons (the spin button with its badge), the popup manager
// with a daily reward popup that remembers its day, and the analytics chain.
#pragma once

#include <memory>
#include <vector>

#include "economy/home_manager.h"
#include "engine/clock.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "scenes/home_screen_template.h"
#include "scenes/play_screen_template.h"
#include "ui/daily_reward_popup.h"

namespace tess::economy_test {

// 2026-03-02 09:00 UTC.
inline constexpr int64_t MARCH_2_MORNING = 1772442000;

class RecordingDailyPopup final : public DailyRewardPopup {
  public:
    int32_t day = 0;
    void show(int32_t shownDay) override { day = shownDay; }
};

struct HomeRig {
    static constexpr float DT = 1.0f / 60;

    std::shared_ptr<MemoryPrefsStore> prefs = std::make_shared<MemoryPrefsStore>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(MARCH_2_MORNING);
    std::unique_ptr<Scene> scene;
    PlayServices services;
    HomeManager* home = nullptr;
    GameObject* noads = nullptr;
    GameObject* spin = nullptr;
    GameObject* spinBadge = nullptr;
    GameObject* freeGold = nullptr;
    GameObject* unlimitTime = nullptr;

    HomeRig() {
        SceneServices sceneServices;
        sceneServices.prefs = prefs;
        sceneServices.clock = clock;
        scene = std::make_unique<Scene>(sceneServices);
        services = buildPlayServices(*scene, nullptr);
        services.popupManager->templateDaily = [](GameObject& root) {
            root.addComponent<RecordingDailyPopup>();
        };
        GameObject& root = scene->createObject("Home");
        home = &root.addComponent<HomeManager>();
        wireDailyReward(*home);
        noads = &scene->createObject("Noads", &root);
        spin = &scene->createObject("Spin", &root);
        spinBadge = &scene->createObject(std::string(HomeManager::NOTIFY), spin);
        freeGold = &scene->createObject("FreeGold", &root);
        unlimitTime = &scene->createObject("UnlimitedTime", &root);
        home->buttonNoads = noads;
        home->buttonSpin = spin;
        home->buttonFreeGold = freeGold;
        home->buttonUnlimitTime = unlimitTime;
        scene->step(DT);
    }

    // Days of the daily reward popups opened so far, in order.
    std::vector<int32_t> dailyDays() const {
        std::vector<int32_t> days;
        for (const auto& popup : services.popupManager->listPopup()) {
            if (auto* daily = dynamic_cast<RecordingDailyPopup*>(popup.get())) {
                days.push_back(daily->day);
            }
        }
        return days;
    }
};

}  // namespace tess::economy_test
