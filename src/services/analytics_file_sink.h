// Appends analytics to a local file, one JSON object per line stamped with
// its UTC time in epoch seconds, so a desktop run leaves a readable trace of
// what the phone build would have reported:
//   {"t":1766594400,"event":"first_play_3","params":{},"firebase":true,"appmetrica":true}
//   {"t":1766594401,"userProperty":"user_music_enable","value":"1"}
// Each line is written at once. A file that cannot be opened or written (a
// link among them) is logged once and the game goes on without it.
#pragma once

#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/outside_file.h"
#include "services/analytics_sink.h"

namespace tess {

class FileAnalyticsSink final : public AnalyticsSink {
  public:
    FileAnalyticsSink(const std::string& path, std::shared_ptr<const Clock> clock);

    void deliverEvent(std::string_view name, const EventParams& params, EventRoute route) override;
    void deliverUserProperty(std::string_view name, std::string_view value) override;

    bool isOpen() const { return out_.isOpen(); }

  private:
    void writeLine(const std::string& line);

    void reportOnce(const std::string& problem);

    std::string path_;
    std::shared_ptr<const Clock> clock_;
    DataFileWriter out_;
    bool reported_ = false;
};

}  // namespace tess
