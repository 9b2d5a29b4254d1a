/*
 * The log is tallied in one pass, and the funnel is built only after the last line, because a step
 * needs the first plays of the following level as well as its own. Each line is parsed by itself,
 * so a broken one costs no more than its own count. An event whose name carries a level number
 * also goes into that level's counts, while user properties are only totalled.
 */
#include "tools/analytics/analytics_summary.h"

#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/clock.h"
#include "services/remote_values.h"

namespace tess {
namespace {

enum class LevelEvent { FirstPlay, Replay, FirstComplete, ReComplete, FirstFail, ReFail };

struct LevelPrefix {
    std::string_view prefix;
    LevelEvent kind;
};

// No prefix here is the beginning of another, so the order of the entries does not matter.
constexpr std::array<LevelPrefix, 6> LEVEL_PREFIXES = {{
    {"first_play_", LevelEvent::FirstPlay},
    {"re_play_", LevelEvent::Replay},
    {"first_complete_play_", LevelEvent::FirstComplete},
    {"re_complete_play_", LevelEvent::ReComplete},
    {"first_fail_play_", LevelEvent::FirstFail},
    {"re_fail_play_", LevelEvent::ReFail},
}};

constexpr RemoteRange LEVEL_NUMBERS{0, std::numeric_limits<int32_t>::max()};
// Up to the end of year 9999: a time past it is no time a game wrote.
constexpr int64_t LAST_DATABLE_SECOND = 253402300799;

void countLevelEvent(std::string_view name, AnalyticsSummary& summary) {
    for (const LevelPrefix& entry : LEVEL_PREFIXES) {
        if (!name.starts_with(entry.prefix)) continue;
        const std::optional<int32_t> level =
            parseRemoteWholeNumber(name.substr(entry.prefix.size()), LEVEL_NUMBERS);
        // A known prefix without a valid level number after it still counts as an event, but makes
        // no level entry.
        if (!level) return;
        LevelCounts& counts = summary.levels[*level];
        switch (entry.kind) {
            case LevelEvent::FirstPlay:
                ++counts.firstPlays;
                break;
            case LevelEvent::Replay:
                ++counts.replays;
                break;
            // A first win goes into both counts: one first win and two repeats give
            // firstCompletions 1 and completions 3.
            case LevelEvent::FirstComplete:
                ++counts.firstCompletions;
                ++counts.completions;
                break;
            case LevelEvent::ReComplete:
                ++counts.completions;
                break;
            case LevelEvent::FirstFail:
            case LevelEvent::ReFail:
                ++counts.fails;
                break;
        }
        return;
    }
}

void buildFunnel(AnalyticsSummary& summary) {
    for (const auto& [level, counts] : summary.levels) {
        if (counts.firstPlays == 0) continue;
        FunnelStep step{level, counts.firstPlays, counts.firstCompletions, 0};
        // level + 1 would overflow at the largest int32_t. With 10 first plays on level 3 and 7 on
        // level 4, the step for level 3 gets reachedNext 7; with no entry for level 4 it stays 0.
        if (level < std::numeric_limits<int32_t>::max()) {
            const auto next = summary.levels.find(level + 1);
            if (next != summary.levels.end()) step.reachedNext = next->second.firstPlays;
        }
        summary.funnel.push_back(step);
    }
}

}  // namespace

AnalyticsSummary summarizeAnalytics(std::istream& log) {
    AnalyticsSummary summary;
    for (std::string line; std::getline(log, line);) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // With exceptions off, bad JSON comes back as a discarded value, which is not an object
        // and so lands in skippedLines.
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        const bool isEvent = entry.is_object() && entry.contains("event") &&
                             entry["event"].is_string();
        const bool isProperty = entry.is_object() && entry.contains("userProperty") &&
                                entry["userProperty"].is_string();
        if (!isEvent && !isProperty) {
            ++summary.skippedLines;
            continue;
        }
        const bool dated = entry.contains("t") && entry["t"].is_number_integer() &&
                           entry["t"].get<int64_t>() >= 0 &&
                           entry["t"].get<int64_t>() <= LAST_DATABLE_SECOND;
        if (!dated) ++summary.undatedLines;
        // A line that holds both keys counts as a user property only.
        if (isProperty) {
            ++summary.userProperties;
            continue;
        }
        ++summary.events;
        countLevelEvent(entry["event"].get<std::string>(), summary);
        // An undated event is still in the totals and level counts; only the days leave it out.
        if (dated) {
            ++summary.eventsPerDay[utcDateTimeText(entry["t"].get<int64_t>()).substr(0, 10)];
        }
    }
    buildFunnel(summary);
    return summary;
}

}  // namespace tess
