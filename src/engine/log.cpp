#include "engine/log.h"

#include <algorithm>
#include <cstdio>

namespace tess {
namespace {

bool toStderr = true;
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> live;
    return live;
}

}  // namespace

void logLine(std::string_view line) {
    if (toStderr) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    for (LogCapture* capture : captures()) capture->lines_.emplace_back(line);
}

void setLogToStderr(bool enabled) {
    toStderr = enabled;
}

LogCapture::LogCapture() {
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
