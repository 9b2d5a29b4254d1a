/*
 * Turns each event or user property into one ordered JSON object, stamps it with the clock's UTC
 * seconds and appends it to the file. Both deliver methods go through dumpLine for the text and
 * writeLine for the output. Opening and writing failures share one flag, so a single warning
 * covers them.
 */
#include "services/analytics_file_sink.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace tess {
namespace {

// Text that is not UTF-8 is written with replacement characters, never thrown on.
std::string dumpLine(const nlohmann::ordered_json& line) {
    // An indent of -1 keeps the object on one line, and line breaks inside strings are escaped, so
    // one record stays one line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

FileAnalyticsSink::FileAnalyticsSink(const std::string& path, std::shared_ptr<const Clock> clock)
    : path_(path), clock_(std::move(clock)), out_(path, DataFileWriter::Mode::Append) {
    if (!out_.isOpen()) reportOnce("cannot be opened (" + out_.error() + ")");
}

void FileAnalyticsSink::reportOnce(const std::string& problem) {
    if (reported_) return;
    reported_ = true;
    logWarning("abc analytics file " + problem + ": " + path_);
}

void FileAnalyticsSink::deliverEvent(std::string_view name, const EventParams& params,
                                     EventRoute route) {
    // Starting from an explicit object makes an event without parameters log {} rather than null.
    // If a key repeats, the later value replaces the earlier one.
    nlohmann::ordered_json paramsJson = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) paramsJson[key] = value;
    nlohmann::ordered_json line;
    line["t"] = clock_->nowUtcSeconds();
    line["event"] = name;
    line["params"] = std::move(paramsJson);
    line["firebase"] = route.firebase;
    line["appmetrica"] = route.appMetrica;
    writeLine(dumpLine(line));
}

void FileAnalyticsSink::deliverUserProperty(std::string_view name, std::string_view value) {
    nlohmann::ordered_json line;
    line["t"] = clock_->nowUtcSeconds();
    line["userProperty"] = name;
    line["value"] = value;
    writeLine(dumpLine(line));
}

void FileAnalyticsSink::writeLine(const std::string& line) {
    // Silent because the constructor has already reported a file that did not open.
    if (!out_.isOpen()) return;
    // A full disk: the line is lost, the game goes on, later lines are tried.
    if (!out_.write(line + '\n')) reportOnce("cannot be written");
}

}  // namespace tess
