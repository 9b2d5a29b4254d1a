// The game's analytics sink: every event goes through onEvent, which drops
// repeats of one-time events, hands the event to NativeManager and marks it as
// sent in the store. It also raises its own funnel events (the first day
// change after install, play-time milestones) and applies the ad-tuning keys
// of remote configuration. Relies on the scene's prefs and clock.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "services/ad_tuning.h"
#include "services/analytics_sink.h"
#include "services/native_manager.h"

namespace tess {

class AnalyticManager : public MBehaviour {
  public:
    // Foreground play time, in seconds, at which the milestone events fire.
    static constexpr std::array<int32_t, 7> PLAY_TIME_CHECKPOINTS = {300,  600,  1200, 1800,
                                                                     2700, 3600, 7200};
    // Past the last milestone the next one is never reached.
    static constexpr int32_t NO_MORE_CHECKPOINTS = 60000000;

    // Set in the scene.
    ComponentRef<NativeManager> nativeManager;

    // The target of the ad-tuning keys; a component, so it reads as none once destroyed.
    template <class Target>
    requires std::derived_from<Target, Component> && std::derived_from<Target, AdTuning>
    void setAdTuning(Target* target) { adTuning_ = target; }

    void onEvent(const std::string& e, bool oneTime = false);
    void onEvent(const std::string& e, const EventParams& agrs, bool oneTime);
    // True while the event has never been marked as sent.
    bool checkEvent(const std::string& e) const;
    void setUserProperties(const std::string& name, const std::string& value);
    // One remote-configuration value; keys other than the ad-tuning ones are ignored.
    void onRemoteConfig(std::string_view key, std::string_view value);

    // Counts a day of play when the local date has changed since the last check.
    void checkRetention();

    bool isFirstTimeOpen() const { return firstTimeOpen_; }
    // Whether this play session still sends the one-time funnel events; no
    // caller in the game, the first pause clears it.
    void setFirstTimeOpen(bool firstTime) { firstTimeOpen_ = firstTime; }
    float timeInGame() const { return timeInGame_; }

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onApplicationPause(bool paused) override;

  private:
    void nextCheckPointTime();
    bool sendAllowed(const std::string& e, bool oneTime) const;
    void markSent(const std::string& e, bool oneTime);
    AdTuning* adTuning() const;

    ComponentRef<Component> adTuning_;
    int32_t currentDayOfYear_ = -1;  // -1: not loaded from the store yet
    bool firstTimeOpen_ = true;      // until the process is paused for the first time
    float timeInGame_ = 0;
    float timeInGameCheckPoint_ = 0;
};

}  // namespace tess
