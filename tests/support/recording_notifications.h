// A notification service that keeps the schedule in memory, with each
// reminder's firing time read from the clock it is given.
#pragma once

#include <string>
#include <vector>

#include "engine/clock.h"
#include "services/local_notifications.h"

namespace tess::test {

struct RecordingNotifications final : LocalNotificationService {
    std::vector<PendingNotification> pending;
    std::string opening;
    int initializations = 0;
    const Clock* clock = nullptr;
    void initialize() override {
        ++initializations;
        pending.clear();
    }
    void schedule(const std::string& title, const std::string& text, int64_t delaySeconds,
                  const std::string& data) override {
        pending.push_back(
            {static_cast<uint64_t>(clock->nowUtcSeconds() + delaySeconds), title, text, data});
    }
    std::string openingData() const override { return opening; }
};

}  // namespace tess::test
