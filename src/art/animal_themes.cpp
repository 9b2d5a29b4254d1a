#include "art/animal_themes.h"

#include <array>
#include <charconv>
#include <cmath>

#include "game/view/tile_themes.h"

namespace tess::art {
namespace {

// Animals that read apart at tile size: near twins (cat face and cat, the three
// chicks, both camels) keep one of each.
constexpr std::array<std::string_view, 72> POOL = {
    "🐵",    "🦍", "🦧", "🐶",    "🐩",    "🐺",    "🦊", "🦝", "🐱",    "🦁", "🐯",    "🐆",
    "🐴",    "🦄", "🦓", "🦌", "🦬", "🐮",    "🐂",    "🐷",    "🐗",    "🐑",    "🐐",    "🐫",
    "🦙", "🦒", "🐘",    "🦣", "🦏", "🦛", "🐭",    "🐀",    "🐹",    "🐰",    "🦫", "🦔",
    "🦇", "🐻",    "🐨",    "🐼",    "🦥", "🦦", "🦨", "🦘", "🦡", "🦃", "🐔",    "🐤",
    "🐧",    "🦅", "🦆", "🦢", "🦉", "🦩", "🦚", "🦜", "🐸",    "🐊",    "🐢",    "🦎",
    "🐍",    "🐲",    "🦖", "🐳",    "🐬",    "🦭", "🐠",    "🐡",    "🦈", "🐙",    "🦀", "🦋",
};

// A stride coprime with the pool size scatters each theme over the pool, so a
// theme mixes kinds of animal instead of holding twenty birds.
constexpr int POOL_STRIDE = 13;

Color hsv(float hueDegrees, float saturation, float value) {
    const float h = std::fmod(hueDegrees, 360.0f) / 60.0f;
    const float c = value * saturation;
    const float x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1));
    const float m = value - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, 1};
}

}  // namespace

std::span<const std::string_view> animalPool() {
    return POOL;
}

int themeCount() {
    return TILE_THEME_COUNT;
}

int themeAnimal(int theme, int kind) {
    const int pool = static_cast<int>(POOL.size());
    const int t = ((theme % themeCount()) + themeCount()) % themeCount();
    const int k = ((kind % ANIMALS_PER_THEME) + ANIMALS_PER_THEME) % ANIMALS_PER_THEME;
    return ((t * ANIMALS_PER_THEME + k) * POOL_STRIDE) % pool;
}

TileFaceStyle themeFaceStyle(int theme) {
    const int t = ((theme % themeCount()) + themeCount()) % themeCount();
    // Golden-angle hue steps keep neighbouring themes far apart on the wheel.
    const float hue = 35.0f + 137.5f * static_cast<float>(t);
    constexpr std::array<float, 3> CORNERS = {0.25f, 0.45f, 0.7f};
    return {hsv(hue, 0.18f, 1.0f), hsv(hue, 0.38f, 0.93f), hsv(hue, 0.65f, 0.62f),
            CORNERS[static_cast<size_t>(t) % CORNERS.size()]};
}

std::optional<int> numberAfter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return std::nullopt;
    int value = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last) return std::nullopt;
    return value;
}

}  // namespace tess::art
