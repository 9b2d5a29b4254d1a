// libFuzzer entry for the remote-configuration values: the strict readers of
// one value and the reader of the whole configuration file. Any bytes give a
// value exactly as written or a refusal, never a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/local_services.h"
#include "services/remote_values.h"

namespace {

void require(bool holds, const char* invariant) {
    if (holds) return;
    std::fprintf(stderr, "remote value invariant broken: %s\n", invariant);
    std::abort();
}

std::string joined(const std::vector<std::string_view>& pieces) {
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) text += '|';
        text += pieces[i];
    }
    return text;
}

// The value under each key the game reads, as the start-up chain reads it.
void checkValue(std::string_view key, std::string_view text) {
    const std::optional<tess::RemoteRange> range = tess::remoteKeyRange(key);
    if (!range) return;
    if (const std::optional<int32_t> value = tess::parseRemoteWholeNumber(text, *range)) {
        require(*value >= range->min && *value <= range->max, "a value is inside its range");
        // Leading zeros and "-0" are whole numbers too; the value itself must match.
        require(std::stoll(std::string(text)) == *value, "a value is the number written");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string_view> pieces = tess::splitRemoteList(text);
    require(!pieces.empty(), "a list has at least one piece");
    require(joined(pieces) == text, "the pieces make up the text");
    if (const auto pair = tess::parseRemotePair(text)) {
        require(!pair->first.empty(), "a pair has a key");
        require(std::string(pair->first) + "|" + std::string(pair->second) == text,
                "a pair is exactly key and value");
    }
    for (const char* key : {"banner_type", "inter_interval", "banner_collap"}) checkValue(key, text);

    const tess::ParsedRemoteConfig config = tess::parseRemoteConfigJson(text);
    if (config.error) {
        require(config.values.empty(), "a refused file gives no values");
    }
    for (const auto& [key, value] : config.values) checkValue(key, value);
    return 0;
}
