#include "services/analytics_sink.h"

#include <charconv>

namespace tess {
namespace {

struct ValueText {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(int64_t number) const { return std::to_string(number); }
    std::string operator()(double number) const {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
        return std::string(buffer, result.ptr);
    }
    std::string operator()(bool flag) const { return flag ? "true" : "false"; }
};

}  // namespace

std::string eventValueText(const EventValue& value) {
    return std::visit(ValueText{}, value);
}

void RecordingAnalyticsSink::deliverEvent(std::string_view name, const EventParams& params,
                                          EventRoute route) {
    names_.emplace_back(name);
    deliveries_.push_back({std::string(name), params, route});
}

void RecordingAnalyticsSink::deliverUserProperty(std::string_view name, std::string_view value) {
    userProperties_.emplace_back(name, value);
}

}  // namespace tess
