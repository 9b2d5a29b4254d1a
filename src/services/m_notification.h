// Reminder notifications: whenever the player leaves the game, a batch of
// reminders is scheduled at fixed offsets from the launch (not from leaving);
// coming back cancels them all. A launch or return from a notification is
// reported as "notification_open" ten seconds later, once per opening.
// Leaving is a focus loss or a pause (a minimised window), whichever comes
// first; one batch per absence. Relies on the scene's clock, random source
// and AnalyticManager.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "services/local_notifications.h"

namespace tess {

class MNotification : public MBehaviour {
  public:
    static constexpr const char* TITLE = "Tessaloo";
    static constexpr int64_t SECONDS_PER_HOUR = 3600;
    // A near-term reminder due sooner than this after leaving is skipped.
    static constexpr int64_t MIN_DELAY_SECONDS = 10800;
    static constexpr std::array<int32_t, 10> NEAR_TERM_HOURS = {6,  12, 18,  24,  47,
                                                                73, 95, 121, 143, 169};
    static constexpr int32_t LONG_TERM_FIRST_HOUR = 384;
    static constexpr int32_t LONG_TERM_LAST_HOUR = 912;
    static constexpr int32_t LONG_TERM_STEP_HOURS = 48;
    static constexpr float OPEN_EVENT_DELAY = 10;
    static const std::array<const char*, 10> MESSAGES;

    // Set by whoever builds the scene, before the first frame.
    std::shared_ptr<LocalNotificationService> service;

    void sendNotification();
    // Schedules one reminder when it is due more than MIN_DELAY_SECONDS away.
    void checkSendNoti(const std::string& title, const std::string& body, int64_t delaySeconds,
                       const std::string& fromNoti);
    void checkOpenFrom();

    void start() override;
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;

  private:
    void leave();
    void comeBack();
    const std::string& randomMessage() const;

    std::vector<std::string> messages_;
    std::string lastOpenIntent_;
    int64_t launchLocalSeconds_ = 0;
    bool away_ = false;
    int32_t batches_ = 0;
};

}  // namespace tess
