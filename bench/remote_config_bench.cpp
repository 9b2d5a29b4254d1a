// Reading a remote configuration of many keys: the time per key must not grow
// with the count (an ordered tree made it grow with every key before it).
#include <benchmark/benchmark.h>

#include <string>

#include "services/local_services.h"

namespace {

std::string configOfKeys(int64_t count) {
    std::string text = "{";
    for (int64_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += "\"key_";
        text += std::to_string(i);
        text += "\":\"1\"";
    }
    text += '}';
    return text;
}

void RemoteConfigKeys(benchmark::State& state) {
    const std::string text = configOfKeys(state.range(0));
    for (auto _ : state) {
        tess::ParsedRemoteConfig parsed = tess::parseRemoteConfigJson(text);
        benchmark::DoNotOptimize(parsed.values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RemoteConfigKeys)->Arg(1000)->Arg(10000)->Arg(160000)->Unit(benchmark::kMillisecond);

}  // namespace
