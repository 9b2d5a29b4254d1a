// A seed flag's text: a whole number from 0 to 2^64 - 1, written out. Flag
// parsers would otherwise read "-1" or "2^64" as the nearest seed they can
// hold, and a run would quietly not be the one asked for.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace tess {

// Empty when `text` is a seed; otherwise what is wrong with it.
inline std::string seedTextProblem(const std::string& text) {
    uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return "expected a seed from 0 to 18446744073709551615, got '" + text + "'";
    return {};
}

}  // namespace tess
