// The engine log: one line per call. Lines go to stderr unless muted, and to
// every live LogCapture, which tests and tools use to read what was said.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tess {

void logLine(std::string_view line);

// Whether lines also go to stderr (on by default).
void setLogToStderr(bool enabled);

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
    friend void logLine(std::string_view line);
    std::vector<std::string> lines_;
};

}  // namespace tess
