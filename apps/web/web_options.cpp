/*
 * Turns a URL query into WebOptions, one name=value pair at a time. Pairs are split first and
 * percent-decoded afterwards, so an encoded & or = stays part of its name or value. The decoded
 * value then goes through the check its flag needs; a refused value adds a line to the problems,
 * leaves the option as it was, and parsing goes on with the next pair. When a flag repeats, the
 * last accepted value wins, except that taps collect in order.
 */
#include "web_options.h"

#include <charconv>
#include <cstdlib>

namespace tess::app {
namespace {

constexpr int MAX_STEPS_PER_FRAME = 64;
constexpr int MAX_LEVEL = 100000;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form decoding: '+' is a space, %XX a byte; a broken escape stays as it is.
std::string decode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            // Two hex digits make one byte: %41 gives 4 * 16 + 1 = 65, the letter A. The loop's
            // own increment then passes the last of the three characters.
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

template <class T>
std::optional<T> wholeNumber(const std::string& text, T low, T high) {
    T value{};
    // from_chars takes no leading space or plus sign and reports overflow as an error; requiring
    // end to reach the text's end also refuses 12x. Both bounds are inclusive.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Seconds: a plain non-negative decimal number, nothing after it.
std::optional<double> seconds(const std::string& text) {
    // strtod alone would also take signs, exponents, inf and nan. Empty text needs its own test,
    // since end would equal the text's end and it would pass as 0.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Catches what the character check lets by: 1.2.3 stops at the second dot, and a lone dot
    // converts nothing.
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

WebOptions parseWebOptions(std::string_view query, std::vector<std::string>& problems) {
    WebOptions options;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // Without the npos test, amp + 1 would wrap to 0 and the last pair would be read forever.
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        const std::string name = decode(pair.substr(0, eq));
        const bool hasValue = eq != std::string_view::npos;
        const std::string value = hasValue ? decode(pair.substr(eq + 1)) : std::string();
        auto refuse = [&] { problems.push_back("flags: ignoring " + name + "=\"" + value + "\""); };
        if (name == "level") {
            if (const auto level = wholeNumber<int>(value, 0, MAX_LEVEL))
                options.level = level;
            else
                refuse();
        } else if (name == "seed") {
            if (const auto seed = wholeNumber<uint64_t>(value, 0, UINT64_MAX))
                options.seed = seed;
            else
                refuse();
        } else if (name == "autoplay") {
            // A bare autoplay switches it on; autoplay= carries a value, the empty one, and
            // switches it off.
            options.autoplay = !hasValue || value == "1" || value == "true";
        } else if (name == "autoplayThink") {
            if (const auto s = seconds(value))
                options.autoplayThink = static_cast<float>(*s);
            else
                refuse();
        } else if (name == "quitAfter") {
            if (const auto s = seconds(value))
                options.quitAfter = s;
            else
                refuse();
        } else if (name == "tap") {
            if (!value.empty())
                options.taps.push_back(value);
            else
                refuse();
        } else if (name == "steps") {
            if (const auto n = wholeNumber<int>(value, 1, MAX_STEPS_PER_FRAME))
                options.steps = n;
            else
                refuse();
        } else if (name == "consent") {
            if (value == "allow" || value == "refuse")
                options.consent = value == "allow";
            else
                refuse();
        } else if (name == "verbose") {
            options.verbose = !hasValue || value == "1" || value == "true";
        } else if (name == "renderer") {
            if (value == "webgl")
                options.renderer = Renderer::WebGl;
            else if (value == "2d")
                options.renderer = Renderer::Canvas2d;
            else
                refuse();
        } else {
            problems.push_back("flags: unknown " + name);
        }
    }
    return options;
}

}  // namespace tess::app
