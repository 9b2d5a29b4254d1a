// Strict reading of remote-configuration values. Values arrive as text from a
// server the game does not control, so each one is accepted only when it is
// exactly what its key expects; anything else is refused, and the caller logs
// it with its key and keeps the value it had. Pure functions, no state.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tess {

// Inclusive bounds of a whole-number value.
struct RemoteRange {
    int32_t min;
    int32_t max;
};

// The text as a decimal whole number within range: an optional '-' and
// digits, nothing else (no sign '+', no spaces, no fraction, no exponent).
std::optional<int32_t> parseRemoteWholeNumber(std::string_view text, RemoteRange range);

// The range a known numeric key accepts; none for keys the game does not read.
std::optional<RemoteRange> remoteKeyRange(std::string_view key);

// Pieces of a '|'-separated list, split at every '|'; one piece without any.
std::vector<std::string_view> splitRemoteList(std::string_view text);

// "key|value": exactly two pieces and a non-empty key, or none.
std::optional<std::pair<std::string_view, std::string_view>> parseRemotePair(
    std::string_view text);

}  // namespace tess
