/*
 * Sends logged lines to the terminal, the log file and the live captures. logLine() does this
 * under one lock; a line for the file is stamped there and goes to writeToFile(), which writes it,
 * holds it in memory until a file opens, or leaves it out. holdLogLinesForFile() turns the holding
 * on, and openLogFile() ends it, writing the held lines out or, on failure, discarding them. The
 * settings and lists are shared by the whole process.
 */
#include "engine/log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/outside_file.h"

namespace tess {
namespace {

bool toStderr = true;
LogLevel stderrLevel = LogLevel::Info;
// While empty, nowStamp() reads the system clock.
std::function<int64_t()> wallClock;
// Set by the main thread's scene step, read wherever a line is logged.
std::atomic<double> gameClock = 0;

int64_t systemMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string nowStamp() {
    return logTimeStamp(wallClock ? wallClock() : systemMillis(), gameClock);
}

struct LogFile {
    DataFileWriter out;
    uintmax_t written = 0;
    uintmax_t limit = 0;
    bool full = false;
};
LogFile& logFile() {
    static LogFile file;
    return file;
}

struct FileLine {
    std::string stamp;  // when it was logged, not when it reached the file
    std::string text;
    LogLevel level;
};

// Lines waiting for the log file to open.
struct HeldLines {
    static constexpr size_t LIMIT_BYTES = 64 * 1024;
    bool holding = false;
    std::vector<FileLine> lines;
    size_t bytes = 0;
    size_t dropped = 0;
};
HeldLines& heldLines() {
    static HeldLines held;
    return held;
}

void hold(FileLine line) {
    HeldLines& held = heldLines();
    // Only the text counts, not the stamp. A line that does not fit is dropped, but a later,
    // shorter one may still fit: with 65,500 bytes held, 100 more are refused and 30 are kept.
    if (held.bytes + line.text.size() > HeldLines::LIMIT_BYTES) {
        ++held.dropped;
        return;
    }
    held.bytes += line.text.size();
    held.lines.push_back(std::move(line));
}

std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> live;
    return live;
}

void writeToFile(FileLine line) {
    LogFile& file = logFile();
    if (!file.out.isOpen()) {
        if (heldLines().holding) hold(std::move(line));
        return;
    }
    if (file.full) return;
    const std::string_view mark = line.level == LogLevel::Warning ? "warning: " : "";
    // Stamp, space, mark, text and newline: a 32-byte stamp and a 5-byte warning make 32 + 1 + 9 +
    // 5 + 1 = 48.
    const uintmax_t size = line.stamp.size() + 1 + mark.size() + line.text.size() + 1;
    if (file.written + size > file.limit) {
        // This notice is not counted and may pass the limit; full keeps it from being written
        // again.
        file.out.write(line.stamp + " log: the file reached its limit of " +
                       std::to_string(file.limit) + " bytes; later lines are left out\n");
        file.full = true;
        return;
    }
    // One write a line: a crash must not take the last lines with it.
    std::string text;
    text.reserve(size);
    text.append(line.stamp).append(" ").append(mark).append(line.text) += '\n';
    file.out.write(text);
    file.written += size;
}

}  // namespace

void logLine(std::string_view line, LogLevel level) {
    // Libraries may report from threads of their own (a sound device opening).
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> lock(oneAtATime);
    if (toStderr && level >= stderrLevel) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    LogFile& file = logFile();
    // Tested before the call so that no stamp or copy is made for a line that would go nowhere.
    if (file.out.isOpen() ? !file.full : heldLines().holding) {
        writeToFile({nowStamp(), std::string(line), level});
    }
    for (LogCapture* capture : captures()) capture->lines_.emplace_back(line);
}

void setLogWallClock(std::function<int64_t()> utcMillis) {
    wallClock = std::move(utcMillis);
}

void setLogGameClock(double seconds) {
    gameClock = seconds;
}

std::string logTimeStamp(int64_t utcMillis, double gameSeconds) {
    // Floored, so a time before 1970 still reads forward within its second.
    const int64_t millis = ((utcMillis % 1000) + 1000) % 1000;
    // The division is exact: -1 ms gives millis 999 and seconds -1, which reads 23:59:59.999 on
    // the last day of 1969.
    const std::time_t seconds = static_cast<std::time_t>((utcMillis - millis) / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ t=%.3f",
                  utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                  utc.tm_sec, static_cast<int>(millis), gameSeconds);
    return text;
}

// The note with the full size is added after the cut, so the result can be longer than maxBytes.
// If maxBytes falls on the second byte of a two-byte character, cut steps back one and the whole
// character is left out.
std::string clipForLog(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    size_t cut = maxBytes;
    // Not inside a UTF-8 sequence: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

void setLogToStderr(bool enabled) {
    toStderr = enabled;
}

void setStderrLevel(LogLevel level) {
    stderrLevel = level;
}

bool openLogFile(const std::filesystem::path& path, uintmax_t maxBytes) {
    closeLogFile();
    std::error_code error;
    // A link left under the name is moved aside like a file, never written through.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        std::filesystem::path previous = path;
        previous += ".previous";
        // The error is not looked at: the opening goes on whether or not the move worked.
        std::filesystem::rename(path, previous, error);
    }
    LogFile& file = logFile();
    file.out = DataFileWriter(path, DataFileWriter::Mode::Replace);
    if (!file.out.isOpen()) {
        // Holding ends before the warning is logged, or the warning itself would be held for a
        // file that did not open.
        heldLines() = HeldLines{};
        logWarning("log: cannot write " + path.string() + " (" + file.out.error() +
                   "); the log goes to the terminal only");
        return false;
    }
    // Set before the held lines go out, as they count against it.
    file.limit = maxBytes;
    HeldLines held = std::exchange(heldLines(), HeldLines{});
    for (FileLine& line : held.lines) writeToFile(std::move(line));
    if (held.dropped > 0) {
        writeToFile({nowStamp(),
                     "log: " + std::to_string(held.dropped) +
                         " lines logged before this file opened are left out",
                     LogLevel::Info});
    }
    return true;
}

void holdLogLinesForFile() {
    heldLines().holding = true;
}

// Leaves the held lines alone: openLogFile() calls this first and still has them to write.
void closeLogFile() {
    LogFile& file = logFile();
    file.out.close();
    file.written = 0;
    file.full = false;
}

LogCapture::LogCapture() {
    // The list keeps a bare pointer, which the destructor takes out again.
    captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::erase(captures(), this);
}

bool LogCapture::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    });
}

}  // namespace tess
