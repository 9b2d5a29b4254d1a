#include "services/remote_values.h"

#include <array>
#include <charconv>
#include <limits>

namespace tess {
namespace {

struct KeyRange {
    std::string_view key;
    RemoteRange range;
};

// Network codes: -1 turns a format off, 1 to 3 pick a network; a code no
// adapter has is refused so the format keeps its default.
constexpr RemoteRange NETWORK_CODE{-1, 3};
// Tuning values are applied as the server sends them: a negative or huge
// interval is the designer's setting (no gap, or none again this run), and
// for the collapsible flag only 1 enables.
constexpr RemoteRange ANY_WHOLE{std::numeric_limits<int32_t>::min(),
                                std::numeric_limits<int32_t>::max()};

constexpr std::array<KeyRange, 7> KEY_RANGES = {{
    {"banner_type", NETWORK_CODE},
    {"inter_type", NETWORK_CODE},
    {"reward_type", NETWORK_CODE},
    {"aoa_type", NETWORK_CODE},
    {"banner_interval", ANY_WHOLE},
    {"inter_interval", ANY_WHOLE},
    {"banner_collap", ANY_WHOLE},
}};

}  // namespace

std::optional<int32_t> parseRemoteWholeNumber(std::string_view text, RemoteRange range) {
    const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    // from_chars alone would take "-" followed by nothing, or stop at a space.
    if (digits.empty()) return std::nullopt;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || ptr != end) return std::nullopt;
    if (value < range.min || value > range.max) return std::nullopt;
    return value;
}

std::optional<RemoteRange> remoteKeyRange(std::string_view key) {
    for (const KeyRange& entry : KEY_RANGES) {
        if (entry.key == key) return entry.range;
    }
    return std::nullopt;
}

std::vector<std::string_view> splitRemoteList(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t from = 0;
    for (size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', from)) {
        pieces.push_back(text.substr(from, bar - from));
        from = bar + 1;
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

std::optional<std::pair<std::string_view, std::string_view>> parseRemotePair(
    std::string_view text) {
    const std::vector<std::string_view> pieces = splitRemoteList(text);
    if (pieces.size() != 2 || pieces[0].empty()) return std::nullopt;
    return std::pair{pieces[0], pieces[1]};
}

}  // namespace tess
