// Reads a local analytics log (one JSON object per line, as the desktop game
// writes it) and counts what a designer asks first: per level, first plays,
// replays, wins and losses; how many of the players who started a level went
// on to the next; and how many events came in on each UTC day.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace tess {

struct LevelCounts {
    int64_t firstPlays = 0;
    int64_t replays = 0;
    int64_t firstCompletions = 0;
    int64_t completions = 0;  // first wins and repeats
    int64_t fails = 0;        // first losses and repeats
};

// Players who started the level for the first time, and how many of them
// started the next one.
struct FunnelStep {
    int32_t level = 0;
    int64_t players = 0;
    int64_t won = 0;
    int64_t reachedNext = 0;
    friend bool operator==(const FunnelStep&, const FunnelStep&) = default;
};

struct AnalyticsSummary {
    int64_t events = 0;
    int64_t userProperties = 0;
    std::map<int32_t, LevelCounts> levels;
    std::vector<FunnelStep> funnel;  // by level, from the lowest started
    std::map<std::string, int64_t> eventsPerDay;  // "YYYY-MM-DD", UTC
    int64_t undatedLines = 0;   // lines without their time
    int64_t skippedLines = 0;   // lines that are not an event or a user property
};

// Years of play; a file past it is refused before it is read.
inline constexpr uintmax_t MAX_ANALYTICS_FILE_BYTES = 64u << 20;

AnalyticsSummary summarizeAnalytics(std::istream& log);

}  // namespace tess
