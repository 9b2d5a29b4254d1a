/*
 * Holds the pending notifications in memory and mirrors them to a JSON file. initialize() and
 * schedule() change the list and then call save(), which writes it whole through
 * notificationsJson. The service does not read the file back; parseNotificationsJson is the
 * inverse for readers and refuses the entire text if one entry is malformed.
 */
#include "services/local_notifications.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log.h"

namespace tess {

FileNotificationService::FileNotificationService(std::filesystem::path dataDir,
                                                 std::shared_ptr<const Clock> clock,
                                                 std::string openedFrom)
    : file_(std::move(dataDir) / FILE_NAME),
      clock_(std::move(clock)),
      openedFrom_(std::move(openedFrom)) {}

void FileNotificationService::initialize() {
    pending_.clear();
    save();
}

void FileNotificationService::schedule(const std::string& title, const std::string& text,
                                       int64_t delaySeconds, const std::string& data) {
    // The delay becomes an absolute time: 60 seconds scheduled at 1000 is stored as fireAt 1060.
    pending_.push_back({clock_->nowUtcSeconds() + delaySeconds, title, text, data});
    save();
}

void FileNotificationService::save() {
    std::filesystem::path temporary = file_;
    // The suffix extends the file name, so the temporary file sits in the same folder and the
    // rename stays within one file system.
    temporary += ".tmp";
    bool written = false;
    {
        // The inner block closes the stream before the rename, since Windows can refuse to rename
        // a file that is still open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << notificationsJson(pending_) << '\n';
        // Flushing before the state is tested makes errors in buffered output count as a failed
        // write.
        out.flush();
        written = static_cast<bool>(out);
    }
    // The error_code overloads report failure through this variable, where the plain ones would
    // throw.
    std::error_code error;
    if (written) std::filesystem::rename(temporary, file_, error);
    if (written && !error) return;
    std::filesystem::remove(temporary, error);
    if (reportedFailure_) return;
    reportedFailure_ = true;
    logWarning("abc notifications cannot be saved to " + file_.string());
}

std::string notificationsJson(const std::vector<PendingNotification>& pending) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PendingNotification& p : pending) {
        // A list of pairs that each start with a string becomes a JSON object here, not nested
        // arrays.
        list.push_back({{"fireAt", p.fireAt}, {"title", p.title}, {"text", p.text}, {"data", p.data}});
    }
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<std::vector<PendingNotification>> parseNotificationsJson(std::string_view text) {
    // With exceptions turned off, bad syntax comes back as a discarded value, which the next line
    // tests.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array()) return std::nullopt;
    std::vector<PendingNotification> pending;
    for (const nlohmann::json& entry : list) {
        // A fractional number such as 12.5 is refused, while extra fields in an entry are ignored.
        if (!entry.is_object() || !entry.contains("fireAt") || !entry["fireAt"].is_number_integer())
            return std::nullopt;
        for (const char* field : {"title", "text", "data"}) {
            if (!entry.contains(field) || !entry[field].is_string()) return std::nullopt;
        }
        pending.push_back({entry["fireAt"].get<int64_t>(), entry["title"].get<std::string>(),
                           entry["text"].get<std::string>(), entry["data"].get<std::string>()});
    }
    return pending;
}

}  // namespace tess
