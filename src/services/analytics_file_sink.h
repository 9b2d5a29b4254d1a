// Appends analytics to a local file, one JSON object per line, so a desktop
// run leaves a readable trace of what the phone build would have reported:
//   {"event":"first_play_3","params":{},"firebase":true,"appmetrica":true}
//   {"userProperty":"user_music_enable","value":"1"}
// Each line is flushed at once. A file that cannot be opened is logged once
// and the game goes on without it.
#pragma once

#include <fstream>
#include <string>

#include "services/analytics_sink.h"

namespace tess {

class FileAnalyticsSink final : public AnalyticsSink {
  public:
    explicit FileAnalyticsSink(const std::string& path);

    void deliverEvent(std::string_view name, const EventParams& params, EventRoute route) override;
    void deliverUserProperty(std::string_view name, std::string_view value) override;

    bool isOpen() const { return out_.is_open(); }

  private:
    void writeLine(const std::string& line);

    std::ofstream out_;
};

}  // namespace tess
