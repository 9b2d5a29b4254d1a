// The engine log: one line per call. Every line goes to the log file when one
// is open and to every live LogCapture, which tests and tools use to read what
// was said; stderr gets the lines at or above its level (every line by
// default), unless muted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

// Info is a diagnostic; a report is what a run was asked to produce (a
// screenshot written); a warning says something does not work as it should (a
// missing font, a file that cannot be written).
enum class LogLevel { Info, Report, Warning };

void logLine(std::string_view line, LogLevel level = LogLevel::Info);
inline void logReport(std::string_view line) {
    logLine(line, LogLevel::Report);
}
inline void logWarning(std::string_view line) {
    logLine(line, LogLevel::Warning);
}

// Outside text as a log line may hold it: at most maxBytes of it, cut at a
// character's edge, with its full length said when cut. One long value must
// not fill the log.
std::string clipForLog(std::string_view text, size_t maxBytes = 200);

// Whether lines also go to stderr (on by default).
void setLogToStderr(bool enabled);
// The lowest level stderr shows (Info by default).
void setStderrLevel(LogLevel level);

// Every line of the log file starts with when it was logged: the UTC wall
// clock to the millisecond and the game clock, "2027-01-03T12:00:00.123Z
// t=12.345". The wall clock is the system's unless set (milliseconds since
// 1970); the game clock is the latest scene step's time, 0 before any.
void setLogWallClock(std::function<int64_t()> utcMillis);
void setLogGameClock(double seconds);
std::string logTimeStamp(int64_t utcMillis, double gameSeconds);

// Writes every later line to path, after moving the file a previous run left
// there to path + ".previous". The file stops at maxBytes, with one closing
// line saying so. False, with a warning, when it cannot be opened.
bool openLogFile(const std::filesystem::path& path, uintmax_t maxBytes);
void closeLogFile();
// Keeps the lines logged from now on in memory (a bounded amount) until the
// next openLogFile writes them at the head of the file: what a run says before
// it knows where its log goes belongs in that log too. A file that cannot be
// opened drops them; they went to stderr as its level allows.
void holdLogLinesForFile();

// Collects every line logged while it is alive.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

  private:
    friend void logLine(std::string_view line, LogLevel level);
    std::vector<std::string> lines_;
};

}  // namespace tess
