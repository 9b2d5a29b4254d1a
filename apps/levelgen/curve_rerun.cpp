/*
 * Measures each player model on each readable level in a forked child and collects the answers
 * over pipes. The parent queues one job per level and player, keeps up to `jobs` children running,
 * and reads, reaps and decodes them one at a time. A failed job is reported and also keeps its
 * whole level out of the returned table.
 */
#include "curve_rerun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <sstream>

#include "scenes/headless_play.h"
#include "tools/levelgen/level_file.h"

namespace tess::levelgen {
namespace {

// `player` is an index into CURVE_PLAYERS and also into the level's row of the table.
struct Job {
    int32_t level;
    size_t player;
};

// readEnd stays open until readAll closes it.
struct Running {
    Job job;
    int readEnd;
};

// The child's answer on its pipe: "wins runs share" (share -1 for none).
std::string encode(const PlayerResult& result) {
    // The stream's default precision sends six significant digits, so a share of 0.12345678
    // arrives as 0.123457.
    std::ostringstream out;
    out << result.wins << " " << result.runs << " " << result.timeShare.value_or(-1.0);
    return out.str();
}

std::optional<PlayerResult> decode(const std::string& text) {
    PlayerResult result;
    double share = 0;
    std::istringstream in(text);
    // A child that died early leaves an empty or cut-off text, which fails here and becomes a
    // failed rerun.
    if (!(in >> result.wins >> result.runs >> share)) return std::nullopt;
    if (share >= 0) result.timeShare = share;
    return result;
}

std::string readAll(int fd) {
    std::string text;
    char buffer[256];
    // End of input comes only once every copy of the write end is closed; a read error ends the
    // loop too.
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(fd);
    return text;
}

[[noreturn]] void measureInChild(const BoardJson& record, const Job& job, int writeEnd) {
    const std::string answer =
        encode(measurePlayer(makeHeadlessPlay, record, CURVE_PLAYERS[job.player], CURVE_SEEDS));
    const ssize_t written = write(writeEnd, answer.data(), answer.size());
    // _exit skips the exit handlers and stream flushing inherited from the parent. A short write
    // gives status 1, which the parent counts as a failure.
    _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
}

}  // namespace

CurveTable rerunCurve(const std::filesystem::path& folder, const std::vector<int32_t>& levels,
                      int32_t jobs, std::vector<RerunFailure>& failures) {
    // Records are read before any fork, so each child finds its level in its own copy of the
    // parent's memory.
    std::map<int32_t, BoardJson> records;
    std::vector<Job> queue;
    for (const int32_t level : levels) {
        const LevelRead read = readLevelFile(levelFilePath(folder, level));
        if (!read.record) {
            failures.push_back({level, "cannot be rerun: " + read.error});
            continue;
        }
        records[level] = *read.record;
        for (size_t p = 0; p < CURVE_PLAYERS.size(); ++p) queue.push_back({level, p});
    }
    CurveTable table;
    std::map<int32_t, size_t> answered;
    std::map<pid_t, Running> running;
    size_t next = 0;
    std::fflush(nullptr);  // no buffered output is written twice by the children
    while (next < queue.size() || !running.empty()) {
        // With jobs at 0 or below, one child still runs at a time; otherwise nothing would ever
        // start.
        while (next < queue.size() && static_cast<int32_t>(running.size()) < std::max(jobs, 1)) {
            const Job job = queue[next++];
            int ends[2];
            if (pipe(ends) != 0) {
                failures.push_back({job.level, "cannot be rerun: no pipe"});
                continue;
            }
            const pid_t pid = fork();
            if (pid == 0) {
                close(ends[0]);
                measureInChild(records[job.level], job, ends[1]);
            }
            // The parent must drop its write end, or readAll would wait forever. Doing so before
            // the next fork also keeps later children from inheriting it.
            close(ends[1]);
            if (pid < 0) {
                close(ends[0]);
                failures.push_back({job.level, "cannot be rerun: no process"});
                continue;
            }
            running[pid] = {job, ends[0]};
        }
        // Reached with nothing running when all the remaining jobs failed to start.
        if (running.empty()) break;
        // Each child writes one short line and exits; reading to its end cannot block for long.
        const auto [pid, run] = *running.begin();
        // The entry was copied out above, so erasing it leaves pid and run valid.
        running.erase(running.begin());
        // The pipe is drained before waitpid, so a child is never left blocked on its write while
        // the parent waits for its exit.
        const std::string answer = readAll(run.readEnd);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::optional<PlayerResult> result = decode(answer);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !result) {
            failures.push_back({run.job.level, std::string("the ") +
                                                   std::string(CURVE_PLAYERS[run.job.player].name) +
                                                   " player's rerun failed"});
            continue;
        }
        table[run.job.level][run.job.player] = *result;
        ++answered[run.job.level];
    }
    // A level is in the table only with every player's result.
    for (auto it = table.begin(); it != table.end();) {
        // If even one player of a level failed, its count falls short and the row goes, so callers
        // never meet default results in it.
        it = answered[it->first] == CURVE_PLAYERS.size() ? std::next(it) : table.erase(it);
    }
    return table;
}

}  // namespace tess::levelgen
