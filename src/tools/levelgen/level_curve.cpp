/*
 * Measures how often and how fast the model players win a level, and judges such results against
 * the wanted difficulty curve. measurePlayer gets them by playing, readCurveTable by parsing a
 * Markdown table; both fill PlayerResult, so the same checks serve either source.
 * levelCurveProblems judges one level by itself. setCurveProblems applies it to the whole table,
 * then compares levels within each wave and the last two waves with each other. Results are
 * indexed by player throughout, in the order of CURVE_PLAYERS.
 */
#include "tools/levelgen/level_curve.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "tools/autoplay/headless_autoplay.h"

namespace tess {
namespace {

constexpr int32_t EASY_START_LAST = 10;
constexpr double AVERAGE_FLOOR = 0.35;
// These two work together: the average player has to reach a win rate of 0.80 on at least 90
// levels, and the remaining levels may fall below it, though not below AVERAGE_FLOOR.
constexpr double AVERAGE_GOOD = 0.80;
constexpr int32_t AVERAGE_GOOD_LEVELS = 90;
constexpr int32_t SLOW_FIRST_LEVELS_LAST = 30;
constexpr double SLOW_FIRST_LEVELS_FLOOR = 0.60;
constexpr double SLOW_FLOOR = 0.15;
// The quick player must stay at or under this win rate on at least QUICK_CHALLENGED_LEVELS levels,
// so that the set is not a walkover.
constexpr double QUICK_CHALLENGED = 0.90;
constexpr int32_t QUICK_CHALLENGED_LEVELS = 5;
constexpr double LAST_WAVE_AVERAGE_DROP = 0.02;
constexpr double LAST_WAVE_SLOW_DROP = 0.05;
// Positions in both CURVE_PLAYERS and LevelResults. Reordering the players without changing these
// would apply each limit to the wrong one.
constexpr size_t QUICK = 0;
constexpr size_t AVERAGE = 1;
constexpr size_t SLOW = 2;

std::string levelName(int32_t level) {
    return "Level_" + std::to_string(level);
}

std::string twoDecimals(double value) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(2);
    text << value;
    return text.str();
}

std::string playerName(size_t player) {
    return std::string(CURVE_PLAYERS[player].name);
}

// Clearly easier: won more often, or as often in a share of the time lower by
// more than SHARE_MARGIN (a median of twenty runs moves that much between
// levels alike). No win reads as all of the time and more.
constexpr double SHARE_MARGIN = 0.03;
// Win rates are compared by cross products, which keeps ties exact: 19/20 and 38/40 both give 760
// and go on to the time. At equal wins 0.45 is easier than 0.52, but 0.50 is not, as it is not
// under 0.49. Two levels without a win tie at 2.0. For near ties neither side is easier, so
// !easier(a, b) does not mean that b is easier.
bool easier(const PlayerResult& a, const PlayerResult& b) {
    if (a.wins * b.runs != b.wins * a.runs) return a.winRate() > b.winRate();
    return a.timeShare.value_or(2.0) < b.timeShare.value_or(2.0) - SHARE_MARGIN;
}

// Gives a measured share the same two decimals that describeResult prints, so comparisons work on
// the figures a reader sees.
double roundedShare(double share) {
    return std::round(share * 100.0) / 100.0;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    std::getline(in, cell, '|');  // before the first bar
    while (std::getline(in, cell, '|')) cells.push_back(trimmed(cell));
    // Blanks after the closing bar would count as one more, empty cell and make the row longer
    // than its header.
    if (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

// Accepts wins such as "18/20" with a share such as "0.45". A dash as the share leaves timeShare
// empty, the mark of a level without a win. Zero runs, or wins outside 0 to runs, are refused, so
// a win rate taken from the result has a valid divisor.
std::optional<PlayerResult> parseResult(const std::string& wins, const std::string& share) {
    PlayerResult result;
    char slash = 0;
    std::istringstream in(wins);
    if (!(in >> result.wins >> slash >> result.runs) || slash != '/' || result.runs <= 0 ||
        result.wins < 0 || result.wins > result.runs) {
        return std::nullopt;
    }
    if (share != "—" && share != "-") {
        try {
            result.timeShare = std::stod(share);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return result;
}

}  // namespace

PlayerResult measurePlayer(const PlayTableMaker& makeTable, const BoardJson& level,
                           const PlayerTraits& player, int32_t seeds) {
    PlayerResult result;
    std::vector<double> shares;
    // Seeds run from 1 to seeds, so the same call replays the same games. A lost run still counts
    // in runs but adds no share, and timeShare therefore describes wins only.
    for (int32_t seed = 1; seed <= seeds; ++seed) {
        AutoplaySettings settings;
        settings.seed = static_cast<uint64_t>(seed);
        settings.player = player;
        const AutoplayResult run = autoplayLevel(makeTable, level, settings);
        ++result.runs;
        if (run.outcome != LevelOutcome::Won) continue;
        ++result.wins;
        // The table's figures: seconds to two decimals over the limit.
        if (level.duration > 0)
            shares.push_back(std::round(run.seconds * 100.0) / 100.0 / level.duration);
    }
    if (!shares.empty()) {
        std::sort(shares.begin(), shares.end());
        const size_t n = shares.size();
        // The median, which one very slow win hardly moves. For an even count it is the mean of
        // the middle two: 0.40, 0.50, 0.60, 0.90 give 0.55.
        const double middle = n % 2 ? shares[n / 2] : (shares[n / 2 - 1] + shares[n / 2]) / 2.0;
        result.timeShare = roundedShare(middle);
    }
    return result;
}

// Each limit is tested on its own, so one level can raise several problems. A rate equal to a
// floor passes, as only lower ones are reported.
std::vector<CurveProblem> levelCurveProblems(int32_t level, const LevelResults& results) {
    std::vector<CurveProblem> problems;
    const std::string where = levelName(level);
    if (level >= 1 && level <= EASY_START_LAST) {
        for (size_t p = 0; p < results.size(); ++p) {
            if (results[p].wins != results[p].runs) {
                problems.push_back({where, playerName(p),
                                    "wins " + describeResult(results[p]) +
                                        ": levels 1 to 10 must be won on every seed"});
            }
        }
    }
    if (results[AVERAGE].winRate() < AVERAGE_FLOOR) {
        problems.push_back(
            {where, playerName(AVERAGE),
             "wins " + describeResult(results[AVERAGE]) + ", under " + twoDecimals(AVERAGE_FLOOR)});
    }
    // The slow player's floor falls from 0.60 at level 30 to 0.15 at level 31.
    const double slowFloor = level <= SLOW_FIRST_LEVELS_LAST ? SLOW_FIRST_LEVELS_FLOOR : SLOW_FLOOR;
    if (results[SLOW].winRate() < slowFloor) {
        problems.push_back(
            {where, playerName(SLOW),
             "wins " + describeResult(results[SLOW]) + ", under " + twoDecimals(slowFloor)});
    }
    return problems;
}

std::vector<CurveProblem> setCurveProblems(const CurveTable& table) {
    std::vector<CurveProblem> problems;
    const std::string all = "levels 1-" + std::to_string(CURVE_LEVELS);
    for (int32_t level = 1; level <= CURVE_LEVELS; ++level) {
        if (!table.count(level)) problems.push_back({levelName(level), "", "not in the table"});
    }
    // An incomplete table ends the check here. The wave comparisons use table.at, which throws for
    // an absent level, and the counts over the set would mean little.
    if (!problems.empty()) return problems;

    std::vector<int32_t> averageBelow;
    int32_t quickChallenged = 0;
    for (const auto& [level, results] : table) {
        // Rows outside the judged levels may be in the table; they must not add to the counts
        // below.
        if (level < 1 || level > CURVE_LEVELS) continue;
        for (CurveProblem& p : levelCurveProblems(level, results)) problems.push_back(std::move(p));
        if (results[AVERAGE].winRate() < AVERAGE_GOOD) averageBelow.push_back(level);
        quickChallenged += results[QUICK].winRate() <= QUICK_CHALLENGED;
    }
    const auto allowedBelow = static_cast<size_t>(CURVE_LEVELS - AVERAGE_GOOD_LEVELS);
    if (averageBelow.size() > allowedBelow) {
        std::string levels;
        for (const int32_t level : averageBelow)
            levels += (levels.empty() ? "" : ", ") + std::to_string(level);
        problems.push_back({all, playerName(AVERAGE),
                            "wins under " + twoDecimals(AVERAGE_GOOD) + " on " +
                                std::to_string(averageBelow.size()) + " levels (" + levels +
                                "), at most " + std::to_string(allowedBelow) + " may be"});
    }
    if (quickChallenged < QUICK_CHALLENGED_LEVELS) {
        problems.push_back({all, playerName(QUICK),
                            "wins at most " + twoDecimals(QUICK_CHALLENGED) + " on " +
                                std::to_string(quickChallenged) + " levels, fewer than " +
                                std::to_string(QUICK_CHALLENGED_LEVELS)});
    }

    // Each pass takes one whole wave, and a shorter rest at the end would be skipped. Places
    // within a wave count from 1, so with first at 11 place 9 is level 19. The rules below reach
    // place 10, so a wave needs at least ten levels.
    for (int32_t first = 1; first + CURVE_WAVE - 1 <= CURVE_LEVELS; first += CURVE_WAVE) {
        auto at = [&](int32_t place) -> const PlayerResult& {
            return table.at(first + place - 1)[AVERAGE];
        };
        const std::string average = playerName(AVERAGE);
        auto compared = [&](int32_t place, int32_t other) {
            return levelName(first + place - 1) + " (" + describeResult(at(place)) + ") and " +
                   levelName(first + other - 1) + " (" + describeResult(at(other)) + ")";
        };
        for (const int32_t early : {1, 2}) {
            // The ninth level has to be clearly harder than the first two, so a near tie is a
            // problem here.
            if (!easier(at(early), at(9))) {
                problems.push_back({levelName(first + 8), average,
                                    "not harder than the wave's level " + std::to_string(early) +
                                        ": " + compared(9, early)});
            }
        }
        // Here a near tie passes: these levels only must not be clearly easier than the third.
        // Place 10 is left out because it is meant to be easier.
        for (int32_t place = 4; place <= 9; ++place) {
            if (easier(at(place), at(3))) {
                problems.push_back({levelName(first + place - 1), average,
                                    "easier than the wave's third level: " + compared(place, 3)});
            }
        }
        if (!easier(at(10), at(9))) {
            problems.push_back({levelName(first + 9), average,
                                "no breather after the wave's ninth level: " + compared(10, 9)});
        }
    }

    auto waveMean = [&](int32_t first, size_t player) {
        double sum = 0;
        for (int32_t level = first; level < first + CURVE_WAVE; ++level) {
            sum += table.at(level)[player].winRate();
        }
        return sum / CURVE_WAVE;
    };
    // First levels of the last wave and of the one before it. With 100 levels in waves of ten they
    // would be 91 and 81.
    const int32_t last = CURVE_LEVELS - CURVE_WAVE + 1;
    const int32_t before = last - CURVE_WAVE;
    const std::string waves = "waves " + std::to_string(before) + "-" + std::to_string(last - 1) +
                              " and " + std::to_string(last) + "-" + std::to_string(CURVE_LEVELS);
    for (const auto& [player, drop] :
         {std::pair{AVERAGE, LAST_WAVE_AVERAGE_DROP}, std::pair{SLOW, LAST_WAVE_SLOW_DROP}}) {
        const double earlier = waveMean(before, player);
        const double later = waveMean(last, player);
        // The small slack lets a drop of exactly the required size pass despite floating-point
        // rounding, for example from 0.80 to 0.78 with a drop of 0.02.
        if (later > earlier - drop + 1e-9) {
            problems.push_back({waves, playerName(player),
                                "mean win rate " + twoDecimals(earlier) + " then " +
                                    twoDecimals(later) + ": the last wave must be at least " +
                                    twoDecimals(drop) + " lower"});
        }
    }
    return problems;
}

// On failure returns nothing and puts the reason in error; on success error is left as it was.
// Text before the table is skipped until a line starts with "| Level |", which also fixes the
// level as the first cell of every row.
std::optional<CurveTable> readCurveTable(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    std::string line;
    std::vector<std::string> header;
    while (std::getline(in, line)) {
        if (line.rfind("| Level |", 0) == 0) {
            header = cellsOf(line);
            break;
        }
    }
    if (header.empty()) {
        error = path.string() + " has no table of every level";
        return std::nullopt;
    }
    // Columns are found by their titles, so others may stand between them and the players may come
    // in any order.
    auto column = [&header](const std::string& name) -> std::optional<size_t> {
        const auto found = std::find(header.begin(), header.end(), name);
        if (found == header.end()) return std::nullopt;
        return static_cast<size_t>(found - header.begin());
    };
    std::array<std::pair<size_t, size_t>, CURVE_PLAYERS.size()> columns{};
    for (size_t p = 0; p < CURVE_PLAYERS.size(); ++p) {
        std::string name = playerName(p);
        // Titles start with a capital, so "quick" looks for "Quick wins" and "Quick time". The
        // cast is needed because toupper is undefined for negative char values.
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        const std::optional<size_t> wins = column(name + " wins");
        const std::optional<size_t> time = column(name + " time");
        if (!wins || !time) {
            error =
                path.string() + " has no columns \"" + name + " wins\" and \"" + name + " time\"";
            return std::nullopt;
        }
        columns[p] = {*wins, *time};
    }
    CurveTable table;
    std::getline(in, line);  // the alignment row
    int32_t row = 0;
    // The table ends at the first line that does not start with a bar, or at the end of the file;
    // later text is not read.
    while (std::getline(in, line) && line.rfind("|", 0) == 0) {
        ++row;
        const std::vector<std::string> cells = cellsOf(line);
        LevelResults results;
        int32_t level = -1;
        // The cell count is compared with the header first, because the column positions found
        // there index into cells below.
        bool good = cells.size() == header.size();
        if (good) {
            try {
                level = std::stoi(cells[0]);
            } catch (const std::exception&) {
                good = false;
            }
        }
        for (size_t p = 0; good && p < columns.size(); ++p) {
            const std::optional<PlayerResult> result =
                parseResult(cells[columns[p].first], cells[columns[p].second]);
            if (result) results[p] = *result;
            good = result.has_value();
        }
        if (!good) {
            error = path.string() + ": row " + std::to_string(row) + " of the level table is not " +
                    "a level with wins and times: " + line;
            return std::nullopt;
        }
        // If a level occurs twice, the later row replaces the earlier one.
        table[level] = results;
    }
    return table;
}

// Gives "18/20, time 0.45" or "0/20, no win"; the problem messages put "wins" in front of it.
std::string describeResult(const PlayerResult& result) {
    std::string text = std::to_string(result.wins) + "/" + std::to_string(result.runs);
    text += result.timeShare ? ", time " + twoDecimals(*result.timeShare) : ", no win";
    return text;
}

std::vector<int32_t> curveSample(int32_t n, int32_t maxLevel) {
    std::vector<int32_t> levels;
    if (n <= 0 || maxLevel <= 0) return levels;
    n = std::min(n, maxLevel);
    for (int32_t k = 0; k < n; ++k) {
        // The first term spreads the picks evenly, and k % CURVE_WAVE moves each to another place
        // in its wave. With n 5, maxLevel 100 and waves of ten this gives 1, 22, 43, 64, 85
        // instead of five wave openers.
        const int32_t level = 1 + k * maxLevel / n + k % CURVE_WAVE;
        levels.push_back(std::min(level, maxLevel));
    }
    // Picks capped at maxLevel repeat side by side, so fewer than n levels may come back: n 10 and
    // maxLevel 10 give 1, 3, 5, 7, 9, 10.
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}

}  // namespace tess
