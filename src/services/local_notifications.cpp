/*
 * Keeps the pending notifications in memory and mirrors them to a JSON file. Both initialize and
 * schedule change the list and then save the whole of it, so the file follows the list unless a
 * write fails. notificationsJson and parseNotificationsJson are the two directions of that format
 * and must agree on its field names.
 */
#include "services/local_notifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/outside_file.h"

namespace tess {

FileNotificationService::FileNotificationService(std::filesystem::path dataDir,
                                                 std::shared_ptr<const Clock> clock,
                                                 std::string openedFrom)
    : file_(std::move(dataDir) / FILE_NAME),
      clock_(std::move(clock)),
      openedFrom_(std::move(openedFrom)) {}

void FileNotificationService::initialize() {
    // Earlier entries are not read back: the file from a previous run is replaced by an empty
    // list.
    pending_.clear();
    save();
}

void FileNotificationService::schedule(const std::string& title, const std::string& text,
                                       int64_t delaySeconds, const std::string& data) {
    // Clamped before the cast to unsigned: at time 100 a delay of -500 gives -400, which would
    // otherwise wrap to a huge time instead of 0.
    const int64_t fireAt = std::max<int64_t>(0, clock_->nowUtcSeconds() + delaySeconds);
    pending_.push_back({static_cast<uint64_t>(fireAt), title, text, data});
    save();
}

void FileNotificationService::save() {
    const std::string problem = replaceDataFile(file_, notificationsJson(pending_) + '\n');
    // An empty string from replaceDataFile means success. The list keeps its entries after a
    // failure, so the next save tries them again.
    if (problem.empty() || reportedFailure_) return;
    reportedFailure_ = true;
    logWarning("abc notifications cannot be saved to " + file_.string() + " (" + problem + ")");
}

std::string notificationsJson(const std::vector<PendingNotification>& pending) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PendingNotification& p : pending) {
        list.push_back({{"fireAt", p.fireAt}, {"title", p.title}, {"text", p.text}, {"data", p.data}});
    }
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<std::vector<PendingNotification>> parseNotificationsJson(std::string_view text) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line turns into no result.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array()) return std::nullopt;
    std::vector<PendingNotification> pending;
    for (const nlohmann::json& entry : list) {
        // One bad entry refuses the whole list. A negative or fractional fireAt fails the unsigned
        // test, and contains has to run first because reading a missing key of a const object is
        // not allowed.
        if (!entry.is_object() || !entry.contains("fireAt") ||
            !entry["fireAt"].is_number_unsigned())
            return std::nullopt;
        for (const char* field : {"title", "text", "data"}) {
            if (!entry.contains(field) || !entry[field].is_string()) return std::nullopt;
        }
        pending.push_back({entry["fireAt"].get<uint64_t>(), entry["title"].get<std::string>(),
                           entry["text"].get<std::string>(), entry["data"].get<std::string>()});
    }
    return pending;
}

}  // namespace tess
