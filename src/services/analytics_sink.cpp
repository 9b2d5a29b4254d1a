/*
 * Copies each delivery into memory; an event is added to names_ and deliveries_ together, so equal
 * indexes describe the same event.
 */
#include "services/analytics_sink.h"

namespace tess {

void RecordingAnalyticsSink::deliverEvent(std::string_view name, const EventParams& params,
                                          EventRoute route) {
    names_.emplace_back(name);
    deliveries_.push_back({std::string(name), params, route});
}

void RecordingAnalyticsSink::deliverUserProperty(std::string_view name, std::string_view value) {
    userProperties_.emplace_back(name, value);
}

}  // namespace tess
