// The engine log has one level; an ad error line is marked so a reader of the
// log can pick failures out.
#pragma once

#include <string>
#include <string_view>

#include "engine/log.h"

namespace tess {

inline void logAdError(std::string_view line) {
    logLine(std::string("[error] ").append(line));
}

}  // namespace tess
