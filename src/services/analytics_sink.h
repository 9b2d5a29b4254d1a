// Where analytics finally go. No analytics SDK runs here: NativeManager hands
// every event and user property to a sink, which stands in for Firebase
// Analytics and AppMetrica. A sink is told which of the two services an event
// reached, so a record of it shows exactly what the real SDKs would have got.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tess {

// Event parameters, in the order they are to be logged.
using EventParams = std::vector<std::pair<std::string, std::string>>;
// Parameters whose values keep their kind until they are logged.
using EventValue = std::variant<std::string, int64_t, double, bool>;
using EventValues = std::vector<std::pair<std::string, EventValue>>;
// A value as the sinks record it: decimal numbers (the fewest digits that
// read back as the same double), "true" or "false".
std::string eventValueText(const EventValue& value);

struct EventRoute {
    bool firebase = false;
    bool appMetrica = false;
};

class AnalyticsSink {
  public:
    virtual ~AnalyticsSink() = default;
    // Called only for an event that reaches at least one service.
    virtual void deliverEvent(std::string_view name, const EventParams& params,
                              EventRoute route) = 0;
    // A Firebase Analytics user property.
    virtual void deliverUserProperty(std::string_view name, std::string_view value) = 0;
};

// Keeps everything it is given, for tests and the replay tool.
class RecordingAnalyticsSink final : public AnalyticsSink {
  public:
    struct Delivery {
        std::string name;
        EventParams params;
        EventRoute route;
    };

    void deliverEvent(std::string_view name, const EventParams& params, EventRoute route) override;
    void deliverUserProperty(std::string_view name, std::string_view value) override;

    // Event names in the order they were sent.
    const std::vector<std::string>& sentEvents() const { return names_; }
    const std::vector<Delivery>& deliveries() const { return deliveries_; }
    // Name and value of every user property set, in order.
    const std::vector<std::pair<std::string, std::string>>& userProperties() const {
        return userProperties_;
    }

  private:
    std::vector<std::string> names_;
    std::vector<Delivery> deliveries_;
    std::vector<std::pair<std::string, std::string>> userProperties_;
};

}  // namespace tess
