// The platform's local notifications: schedule one after a delay with a
// title, a text and custom data; cancel every pending one; tell which
// notification opened the app. The desktop keeps its schedule in a file of
// the data folder, which `tessaloo-cli notifications` prints.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock.h"

namespace tess {

class LocalNotificationService {
  public:
    virtual ~LocalNotificationService() = default;
    // Gets the service ready and cancels every pending notification.
    virtual void initialize() = 0;
    virtual void schedule(const std::string& title, const std::string& text,
                          int64_t delaySeconds, const std::string& data) = 0;
    // Custom data of the notification that opened the app; empty when none did.
    virtual std::string openingData() const = 0;
};

struct PendingNotification {
    uint64_t fireAt = 0;  // epoch seconds; none is due before 1970
    std::string title;
    std::string text;
    std::string data;
    friend bool operator==(const PendingNotification&, const PendingNotification&) = default;
};

// Each change rewrites the whole schedule: written to a temporary file, then
// renamed over the old one, so a reader never sees half a schedule. A folder
// that cannot be written is reported once; the game goes on.
class FileNotificationService final : public LocalNotificationService {
  public:
    static constexpr const char* FILE_NAME = "notifications.json";
    // Twenty-two reminders take a few kilobytes.
    static constexpr uintmax_t MAX_FILE_BYTES = 1u << 20;

    FileNotificationService(std::filesystem::path dataDir, std::shared_ptr<const Clock> clock,
                            std::string openedFrom = {});

    void initialize() override;
    void schedule(const std::string& title, const std::string& text, int64_t delaySeconds,
                  const std::string& data) override;
    std::string openingData() const override { return openedFrom_; }

    const std::vector<PendingNotification>& pending() const { return pending_; }

  private:
    void save();

    std::filesystem::path file_;
    std::shared_ptr<const Clock> clock_;
    std::string openedFrom_;
    std::vector<PendingNotification> pending_;
    bool reportedFailure_ = false;
};

// The schedule file as JSON text, and back; none when the text is not one.
std::string notificationsJson(const std::vector<PendingNotification>& pending);
std::optional<std::vector<PendingNotification>> parseNotificationsJson(std::string_view text);

}  // namespace tess
