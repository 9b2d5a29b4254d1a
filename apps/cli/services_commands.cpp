/*
 * Turns two kinds of file the game leaves behind into JSON on stdout. runAnalytics streams the log
 * through summarizeAnalytics and builds the object from the summary; runNotifications parses the
 * schedule and prints it again from the parsed form. Both check their path first and answer bad
 * input with a message on stderr and EXIT_BAD_INPUT.
 */
#include "services_commands.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "commands.h"
#include "services/local_notifications.h"
#include "tools/analytics/analytics_summary.h"

namespace tess::cli {

int runAnalytics(const std::string& logPath) {
    std::ifstream in(logPath, std::ios::binary);
    // The directory test is needed as well because on Linux a stream can open a directory without
    // failing.
    if (!in || std::filesystem::is_directory(logPath)) {
        std::cerr << "cannot read analytics log " << logPath << "\n";
        return EXIT_BAD_INPUT;
    }
    const AnalyticsSummary summary = summarizeAnalytics(in);
    // Made an object explicitly, so a log with no levels prints {} and not null; the funnel array
    // and the days below are set up likewise.
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    for (const auto& [level, counts] : summary.levels) {
        // JSON names must be strings, so level 7 becomes "7". ordered_json keeps the order in
        // which the summary lists them.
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
    // The -1 keeps the output on one line and false leaves non-ASCII text unescaped. With replace,
    // invalid UTF-8 from the log is printed as the replacement character; the default handler
    // would throw.
    std::cout << out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << "\n";
    return EXIT_OK;
}

int runNotifications(const std::string& dataDir) {
    // Tells a wrong path, which is an error, from a real folder without a schedule, which is an
    // empty list.
    if (!std::filesystem::is_directory(dataDir)) {
        std::cerr << "not a data folder: " << dataDir << "\n";
        return EXIT_BAD_INPUT;
    }
    const std::filesystem::path file =
        std::filesystem::path(dataDir) / FileNotificationService::FILE_NAME;
    // No schedule written yet: nothing is pending.
    if (!std::filesystem::exists(file)) {
        std::cout << "[]\n";
        return EXIT_OK;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto pending = parseNotificationsJson(text.str());
    // A file that did not open and text that did not parse end in the same message.
    if (!in || !pending) {
        std::cerr << "bad notification schedule " << file.string() << "\n";
        return EXIT_BAD_INPUT;
    }
    std::cout << notificationsJson(*pending) << "\n";
    return EXIT_OK;
}

}  // namespace tess::cli
