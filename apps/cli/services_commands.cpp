/*
 * Reads two files the desktop game leaves behind and prints their contents as JSON. Both commands
 * follow one path: a size-limited read, a parse into the game's own types, then output, with
 * failures going to stderr along with EXIT_BAD_INPUT. They differ over a file that is not there:
 * for the analytics log it is an error, for the notification schedule an empty list.
 */
#include "services_commands.h"

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "commands.h"
#include "engine/outside_file.h"
#include "services/local_notifications.h"
#include "tools/analytics/analytics_summary.h"

namespace tess::cli {

int runAnalytics(const std::string& logPath) {
    const FileText read = readOutsideFile(logPath, MAX_ANALYTICS_FILE_BYTES);
    if (!read.text) {
        std::cerr << "cannot read analytics log " << logPath << ": " << read.error << "\n";
        return EXIT_BAD_INPUT;
    }
    std::istringstream in(*read.text);
    const AnalyticsSummary summary = summarizeAnalytics(in);
    // Starts as an explicit object because a default json value is null: with no levels the output
    // shows {} and not null. The funnel and the days are set up likewise.
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    for (const auto& [level, counts] : summary.levels) {
        // JSON object keys are strings, so level 12 is written under "12".
        levels[std::to_string(level)] = {{"firstPlays", counts.firstPlays},
                                         {"replays", counts.replays},
                                         {"completions", counts.completions},
                                         {"fails", counts.fails}};
    }
    nlohmann::ordered_json funnel = nlohmann::ordered_json::array();
    for (const FunnelStep& step : summary.funnel) {
        funnel.push_back({{"level", step.level},
                          {"players", step.players},
                          {"won", step.won},
                          {"reachedNext", step.reachedNext}});
    }
    nlohmann::ordered_json days = nlohmann::ordered_json::object();
    for (const auto& [day, count] : summary.eventsPerDay) days[day] = count;
    const nlohmann::ordered_json out = {{"events", summary.events},
                                        {"userProperties", summary.userProperties},
                                        {"levels", levels},
                                        {"funnel", funnel},
                                        {"eventsPerDay", days},
                                        {"undatedLines", summary.undatedLines},
                                        {"skippedLines", summary.skippedLines}};
    // The first three arguments are the defaults, one compact line with non-ASCII text left as it
    // is, spelled out to reach the fourth. With replace, invalid UTF-8 from the log comes out as
    // U+FFFD, where the default handler would throw.
    std::cout << out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << "\n";
    return EXIT_OK;
}

int runNotifications(const std::string& dataDir) {
    // Checked on its own because a mistyped folder would otherwise look like a schedule not yet
    // written and print an empty list.
    if (!std::filesystem::is_directory(dataDir)) {
        std::cerr << "not a data folder: " << dataDir << "\n";
        return EXIT_BAD_INPUT;
    }
    const std::filesystem::path file =
        std::filesystem::path(dataDir) / FileNotificationService::FILE_NAME;
    // FileLinks::Refuse is passed here, unlike in the analytics read, where the user names the
    // file itself.
    const FileText read =
        readOutsideFile(file, FileNotificationService::MAX_FILE_BYTES, FileLinks::Refuse);
    // No schedule written yet: nothing is pending.
    if (read.missing) {
        std::cout << "[]\n";
        return EXIT_OK;
    }
    if (!read.text) {
        std::cerr << "cannot read notification schedule " << file.string() << ": " << read.error
                  << "\n";
        return EXIT_BAD_INPUT;
    }
    const auto pending = parseNotificationsJson(*read.text);
    if (!pending) {
        std::cerr << "bad notification schedule " << file.string() << "\n";
        return EXIT_BAD_INPUT;
    }
    // Prints the parsed entries written out anew, not the file's own text, so a schedule that does
    // not parse never reaches stdout.
    std::cout << notificationsJson(*pending) << "\n";
    return EXIT_OK;
}

}  // namespace tess::cli
