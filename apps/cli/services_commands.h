// tessaloo-cli analytics FILE and notifications DATA_DIR: what the desktop
// game's analytics log and reminder schedule say, as JSON.
#pragma once

#include <string>

namespace tess::cli {

int runAnalytics(const std::string& logPath);
int runNotifications(const std::string& dataDir);

}  // namespace tess::cli
