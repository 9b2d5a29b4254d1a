/*
 * Turns typed event values into text and provides the sink that keeps deliveries in memory,
 * copying names and values so they outlive the caller's views.
 */
#include "services/analytics_sink.h"

#include <cstdio>
#include <cstdlib>

namespace tess {
namespace {

struct ValueText {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(int64_t number) const { return std::to_string(number); }
    // The fewest digits that read back as the same number (the browser's
    // library has no floating-point to_chars).
    std::string operator()(double number) const {
        char buffer[32];
        // Tries growing precision until the text reads back equal: 0.25 gives 0.2, then 0.25, and
        // stops. Seventeen digits are enough for any finite double; NaN equals nothing, so it runs
        // to the end and is still returned as text.
        for (int digits = 1; digits <= 17; ++digits) {
            std::snprintf(buffer, sizeof buffer, "%.*g", digits, number);
            if (std::strtod(buffer, nullptr) == number) break;
        }
        return buffer;
    }
    std::string operator()(bool flag) const { return flag ? "true" : "false"; }
};

}  // namespace

std::string eventValueText(const EventValue& value) {
    return std::visit(ValueText{}, value);
}

void RecordingAnalyticsSink::deliverEvent(std::string_view name, const EventParams& params,
                                          EventRoute route) {
    // Both lists grow together, so an index means the same event in each.
    names_.emplace_back(name);
    deliveries_.push_back({std::string(name), params, route});
}

void RecordingAnalyticsSink::deliverUserProperty(std::string_view name, std::string_view value) {
    userProperties_.emplace_back(name, value);
}

}  // namespace tess
