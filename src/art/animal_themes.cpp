/*
 * Turns readable emoji lists into a table of small pool indexes while compiling, then answers
 * which animal a theme shows for a kind by plain lookup. Tile face colours and corners are
 * computed from the theme number instead of stored. Theme numbers wrap round in both answers, so a
 * theme and the one a full cycle later share animals and style. A separate helper parses the
 * number that follows a prefix in a name.
 */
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

// Each theme's twenty animals, kind 0 first. Chosen so that no two animals of
// one board look alike at a glance to players with typical vision,
// deuteranopia or protanopia on that theme's tile face (the look-alike check
// in the tests measures it), so that consecutive themes share no animal, and
// so that every other level of a stage, from its first, shows its mascot.
constexpr std::array<std::string_view, TILE_THEME_COUNT> THEMES = {
    "🦊🐷🐠🦃🐗🦓🦬🐼🐔🦭🦡🦚🦔🐢🦧🐶🦁🦦🐬🦅",
    "🐧🐆🦝🦣🐮🦏🦍🐍🦛🐯🦖🐂🐴🦒🐫🐻🦀🐸🐲🐰",
    "🦊🦘🐊🐙🦇🐔🦎🦁🦔🦙🦉🦜🦥🦄🦋🐹🐱🐳🐡🦅",
    "🐑🦃🐼🐻🦏🦧🐮🦬🦝🐆🐢🦛🐧🦍🦨🦫🐂🦚🐭🐬",
    "🦊🐤🐨🐸🦜🐲🐩🦌🦡🐶🐗🐫🦔🐵🦁🐊🐠🐷🐡🦣",
    "🦓🐱🦃🐧🦨🐬🦝🐰🐂🦧🐴🦦🦋🐻🦅🦘🐯🦍🐢🦚",
    "🐼🦁🦖🦀🐐🐡🦔🐠🦩🦬🦢🦆🦡🐊🐤🐶🐗🐨🦉🦏",
    "🦜🐵🐺🐆🦚🐙🦥🦇🐱🐧🦎🦛🦋🦃🐻🐹🐑🐮🦘🐸",
    "🐼🦖🦬🦅🦈🐂🦩🐐🦦🦨🦏🐬🐶🦭🐊🦉🐯🐢🐔🦓",
    "🐮🐠🐱🐺🦣🐡🐆🐍🐙🦧🦫🐧🦎🐴🐤🦀🦛🦋🦙🐹",
    "🐼🦈🦜🐐🦃🦚🦒🐵🦥🐬🐶🐷🦇🦦🦨🦆🦖🐗🐢🐯",
    "🦢🦁🦡🐨🐳🐧🐆🐔🦘🦧🦊🦫🦍🦋🐊🦏🐻🦉🦅🦣",
    "🐼🐐🦩🐫🐗🦆🦬🐮🐤🐠🐍🦀🦖🦈🐱🐸🐯🐰🐲🦦",
    "🦝🐂🐬🦊🦁🦓🦅🦄🦃🦧🦥🦏🐻🐢🐶🦍🦨🦇🐴🦡",
    "🐨🦉🦦🐆🐊🦆🐗🐧🦌🐯🦜🦖🐼🐡🦚🦣🐠🐔🦋🐐",
    "🐑🐵🦬🐂🦍🦛🐮🦨🦈🐙🦀🦄🐍🦓🐷🐲🦃🦒🐤🦔",
    "🐨🐩🐳🐊🐬🦢🦣🐢🦇🦏🦫🐠🦚🦡🦩🦘🐗🦧🦆🦝",
    "🐀🐻🐵🐶🦀🐂🐔🐐🐹🦖🐸🦎🦥🐱🐍🐲🐙🦉🦛🐮",
    "🐨🦙🐆🦚🦅🦍🐯🦔🦘🦋🦓🐠🦁🦨🦬🐤🐬🦃🦇🐼",
    "🐶🦛🐧🦌🐢🐴🐔🐗🦊🦧🦝🐊🦡🐱🐻🦉🦏🐀🦫🐂",
    "🐨🦣🦩🦖🦇🐮🐲🦙🦒🦆🐹🦄🐙🐍🦀🐡🐸🦎🐵🐤",
    "🐻🐠🐺🦊🐴🐬🐼🦦🦔🦨🦢🐯🦍🦋🦥🦅🦃🦓🦁🐢",
    "🐨🦣🦜🐡🐗🦉🦙🦒🦧🐹🐂🐐🦀🐧🦘🦫🐍🐸🐙🦝",
    "🦬🐻🐆🦊🐳🐔🐊🐴🦃🐤🦥🦚🐢🐮🐷🐱🦆🦋🐵🦔",
    "🦁🦈🐧🐬🐶🦣🦡🦏🐍🦝🐐🐼🦨🐯🦍🦙🦉🦓🦖🦧",
    "🐆🐘🐙🐵🐤🐂🦔🦚🐱🦛🐻🦘🦆🐠🦜🐹🐲🦋🐮🦎",
    "🦁🐬🐼🐶🦢🦉🦏🦬🦅🐗🐧🦃🦨🦧🦍🐡🦈🦇🦀🐐",
    "🦒🐻🦙🐳🦦🐊🐴🦘🦡🦚🦓🐂🦛🐯🦋🐤🐠🦊🐢🦝",
    "🦁🦇🐮🐲🐐🐑🦃🦍🐡🦨🦄🐱🦈🐙🐸🦉🦖🐵🐍🐹",
    "🐴🦔🐗🐩🦋🦊🦓🐧🐠🦢🐳🐻🐨🦧🐬🦏🦫🐢🐯🦬",
    "🦁🐡🦆🦀🦖🐮🦉🦥🦄🐊🦨🦩🐐🐱🦙🦒🦎🐵🦜🐙",
    "🦍🐧🦋🦘🐠🦦🦊🐔🐆🦅🐻🐼🐍🐴🐲🐹🐨🦣🦃🐶",
    "🦁🦆🐭🦚🦏🐊🐯🐬🦬🐢🦢🐗🦓🦧🦔🦨🦉🦫🐱🐵",
    "🐫🦅🐤🐂🦖🦙🐍🦈🐡🐳🦄🦌🐲🐷🐔🦥🦛🐸🦀🦒",
    "🦁🐠🐊🐧🦝🦏🐢🐰🐼🐻🦦🦨🦉🐶🐹🦓🦫🐯🦡🦆",
    "🦭🦃🦣🦍🦀🐬🐱🦘🐍🐗🐴🦚🐆🐲🦖🦇🦥🐮🐂🐐",
    "🦦🐧🦨🦓🐼🐊🐠🐯🐙🐡🐸🐳🐷🦎🦌🦜🐔🦛🦒🐵",
    "🦝🦄🦏🐶🐭🦢🦉🦇🦍🦫🦬🦃🐢🦆🦊🐬🦙🦔🦁🐹",
    "🦦🦩🐂🦎🐊🐴🦀🐸🐙🐵🦓🐆🐷🐐🦥🐮🐍🦖🦛🐰",
    "🐗🐬🦍🦆🐶🐼🐧🐻🦊🦈🦅🐠🦧🦚🦨🦉🦘🦇🐤🦃",
    "🦦🐵🐮🐱🐨🦬🦓🦙🦏🦁🐢🐐🦫🐊🦋🐯🦛🦝🦡🦖",
    "🐆🐙🐤🐫🦣🐡🦘🐍🦢🦥🦅🦄🐂🦌🦜🦀🐹🦒🦎🐸",
    "🦦🐶🐺🐵🐰🐬🐢🐼🦧🦏🐯🦁🐧🐊🦈🦙🐻🦛🦋🦚",
    "🦎🦃🐱🦩🦊🐐🦀🐡🦣🦨🐷🐔🦌🐨🐍🦖🐆🦔🦇🦥",
    "🦦🦧🐤🐼🦛🦉🦒🐂🦬🦅🦚🐶🦄🦍🐮🦡🐯🐙🐸🦜",
    "🐧🦁🦏🐬🦨🦋🦃🦔🦇🦢🐻🐢🐠🐴🦝🦙🦓🦖🐨🦥",
    "🦦🦉🐡🐺🐤🦚🐆🦩🐀🦛🐂🐸🦜🐷🐍🦌🐑🦎🐵🦡",
    "🐗🐧🦧🐮🐼🦁🐴🐬🦊🦙🐱🐶🦓🦔🦃🐳🦬🐯🦆🦅",
    "🦦🦖🐹🐆🦫🦡🐂🦉🦇🦜🦄🦍🦨🦏🦚🦣🐊🦌🦝🐠",
    "🐱🦥🐍🦢🦓🦊🐴🦩🦛🦘🐡🐸🐷🐧🐤🐐🐔🐫🐲🐙",
    "🦉🦃🐰🐯🦭🐻🐶🦅🦚🐳🐂🦋🐢🦡🦝🐵🦏🦍🦣🐊",
    "🦒🦛🦎🐺🐤🦔🦘🐍🐸🐡🐙🦦🐷🦫🦁🐮🐐🦀🦆🐲",
    "🦉🐬🐢🐯🦃🐑🐭🦖🐱🐊🦚🦇🦅🦜🦨🐆🦧🦋🐶🦣",
    "🦍🦩🐼🦭🦈🦓🐂🐴🦆🦦🐠🐔🦁🐻🦫🦡🐳🐧🦏🐐",
    "🦉🦎🦖🦛🦣🐀🐨🐫🐙🦊🦨🦜🦄🐷🦙🦀🐮🐍🦥🐵",
    "🐘🐠🦏🦔🐢🐗🦢🦇🦝🐴🐯🐊🦅🦌🦓🦧🐬🦫🦁🦍",
    "🦉🐔🐵🦥🐆🦎🐼🦦🦃🐂🐍🐤🦛🐨🦨🐷🐻🦘🐸🐐",
    "🦖🐫🐬🐱🐶🐰🐴🦍🐧🦝🐗🦊🐹🦡🦌🐊🦬🦀🐲🐡",
    "🦉🐩🦧🦜🦚🦅🦫🦦🦏🦨🐯🐻🦁🦓🐢🐨🐳🐼🐠🦢",
    "🐲🐤🦌🐑🐺🦛🐸🐊🦖🦍🐍🐀🦥🦀🐹🐡🐮🦡🐵🐙",
    "🦉🦚🦨🐼🐧🐢🐆🦧🦘🦈🦁🦝🦆🐗🐯🦃🐂🐠🦊🐬",
    "🦦🦏🦫🐸🦖🦍🦢🐨🐡🦩🦡🦋🐊🦜🐶🦬🐴🦔🐻🦇",
    "🦉🦎🐗🐔🐩🐯🐂🦛🦀🐍🦧🐳🦥🐐🐹🐆🐱🦒🐮🦘",
    "🦃🦦🦭🦄🐬🦆🦝🦩🐢🦨🦬🐧🦙🦏🦁🐵🦋🦈🦡🦫",
    "🦉🦣🐴🦊🐡🐂🦎🐶🐆🦢🐍🐸🦧🐭🐐🐙🐔🦀🐫🦜",
    "🦛🦍🦃🦌🐢🐮🐊🐼🦇🐯🐻🐑🦖🐠🦋🐱🐹🐳🦘🐤",
    "🐧🐀🦡🐬🦦🦊🦧🦁🦫🦬🦩🦈🐲🦝🦏🦨🦚🦅🐶🐍",
    "🐸🐭🦔🐵🐩🐂🐆🦛🐮🐴🐔🦃🐷🦌🦓🦘🐗🦥🦀🐤",
    "🐧🐼🐨🦊🦋🦅🦦🦇🐬🐯🦍🦢🦨🐊🦜🦧🐲🐡🐶🦡",
    "🐤🦚🐹🐠🦬🦝🐆🦏🐗🐴🐐🐔🦛🦃🐍🦁🦄🦆🦉🐢",
    "🐧🦒🦇🦖🦣🐊🐺🦢🦓🦌🐵🐱🦘🦀🦥🐷🐮🐸🐡🐙",
    "🐗🐀🐶🦫🦨🦈🦝🐐🦩🐔🐠🐬🦚🦍🦬🐲🦉🦏🦋🦡",
    "🐧🐵🐡🦣🦜🐺🦆🐮🦊🦢🦌🐤🐍🦔🦎🐊🦖🦒🐙🐫",
    "🐠🦁🐴🦧🦦🐯🦚🦓🦨🐐🐼🐲🐶🦍🐆🐔🐻🐂🐨🦋",
    "🐧🦃🐢🐊🦉🦫🐳🦏🐡🦢🦆🦈🐱🦝🦔🦡🦊🦜🦇🐬",
    "🐫🐼🐰🐍🦘🐭🦀🐸🐑🦩🐐🐮🦨🐵🐤🐲🐷🐙🐂🦖",
    "🐧🐬🐡🐶🦆🦧🐺🦊🦢🦍🦃🦇🦝🦡🐯🦁🦬🐱🦛🐢",
    "🐫🐷🐲🐐🦏🦓🦚🦅🐠🐍🦘🐊🐀🐗🦦🦉🐔🦀🦖🦨",
    "🐧🦊🐂🐶🐱🐴🦧🐙🦛🐻🦆🦄🐼🐡🐢🐹🦃🐬🐤🦒",
    "🦋🦁🦇🐯🦓🦫🐔🐀🦨🦩🦈🦔🦬🐊🦢🦚🦡🦏🦉🐫",
    "🐧🐠🦭🐍🐵🐲🦥🐨🐡🦃🐮🐼🐸🦣🦀🐹🦖🐤🐙🐆",
    "🦉🦢🐬🐴🦈🦍🦨🦊🦅🐻🐯🦏🐶🦔🦘🐱🐗🦧🦇🦁",
    "🐢🦓🐧🐤🐵🦆🐼🐊🐳🦡🦚🦋🦙🦦🐆🦃🐮🦣🦝🦫",
    "🐙🐑🦍🐸🦜🐺🦖🐱🐂🦒🦀🦬🦥🦘🦌🦨🦧🐹🐶🐡",
    "🐢🦊🐩🦏🦆🐠🦚🐳🦩🐻🐊🦢🐬🐧🦓🦣🐗🐵🐼🦁",
    "🦅🐤🦇🐴🐆🦄🐲🦜🦉🐱🦡🐨🐷🐐🐡🦙🐙🦀🐂🦖",
    "🐢🦃🐧🦭🐶🐍🐊🦬🦝🐸🐵🦁🦧🐼🦆🦨🦫🦔🦊🐗",
    "🦍🦉🐻🦚🐑🦡🐳🦦🦏🦈🦄🐬🦅🦛🐡🐂🦜🐯🦓🐠",
    "🐢🐔🐴🐶🦀🦒🐭🐮🦩🦔🦁🦙🦣🦊🦘🐼🐙🦇🐤🐧",
    "🦆🦡🐊🦛🦨🦍🐵🦃🐻🦬🐱🦈🦚🦓🐳🦧🐑🐗🐬🦄",
    "🐢🦝🦊🐩🐶🐯🐂🦣🐧🐠🦁🐴🦏🐼🦉🐡🦋🐙🐍🦖",
    "🦫🐊🐤🦭🐮🦎🦅🦜🐱🦨🦒🦀🐔🦬🦥🦌🦔🐹🐲🦘",
    "🐢🦏🐶🦝🦍🦚🐳🦡🦧🦩🦈🦄🦢🐬🐻🦊🦇🐵🦙🐠",
    "🐤🦒🦥🐩🐊🦃🐍🐐🐸🐲🦌🐷🐂🦜🐨🐡🦖🦀🦣🦉",
    "🐢🦊🦆🦬🦍🦝🦅🐑🐵🐳🦨🐬🐱🦓🦔🐮🐶🦁🐗🦚",
    "🦖🐯🐍🐼🐨🦧🦉🦩🐧🐂🐸🦛🦃🐻🐊🐐🐡🦦🦏🦭",
    "🐢🐔🦡🦔🦋🦌🦚🦄🦣🐙🐮🦜🦙🐠🐗🐷🦈🐤🦘🦀",
    "🐯🦁🐬🐊🐭🐐🐑🐻🦧🐼🦬🦃🦛🦨🦉🦎🦊🦝🐸🦏",
    "🐢🦚🦀🦙🐍🦣🐡🐲🦍🦖🐤🐴🐔🐱🐨🐹🐠🦅🦥🐮",
    "🐸🦁🦓🦨🦊🐩🦋🦦🦜🦧🐼🐂🐐🦔🐷🐶🦎🦝🦒🐊",
    "🦆🦡🐬🦃🦏🐻🦩🦍🦈🦭🦄🦇🐧🐠🦚🦉🐯🐢🦣🐍",
    "🐳🦖🐰🦒🐴🐆🦛🦌🐙🐔🦙🦔🐊🦋🐷🦘🦀🐡🐼🐤",
};

// Every animal of the pool is one code point from U+1F400 to U+1F9FF.
constexpr char32_t FIRST_ANIMAL = 0x1f400;
// The end is exclusive: 0x1f400 + 0x600 = 0x1fa00, one past U+1F9FF.
constexpr size_t ANIMAL_BLOCK = 0x600;

// The code point of the four-byte UTF-8 sequence at `at`, or 0 for another length.
constexpr char32_t codePointAt(std::string_view text, size_t at) {
    if (at + 4 > text.size()) return 0;
    // char may be signed, and bytes from 0x80 up would then widen to huge values; going through
    // unsigned char prevents that.
    const auto byte = [&](size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[at + i]));
    };
    // A lead byte of the form 11110xxx announces four bytes. The 0 returned otherwise lies below
    // FIRST_ANIMAL, so the range checks of the callers reject it.
    if ((byte(0) & 0xf8u) != 0xf0u) return 0;
    // The lead byte gives three bits and each following byte six: F0 9F 90 B5 becomes 0x1f000 +
    // 0x400 + 0x35 = U+1F435.
    return ((byte(0) & 0x07u) << 18) | ((byte(1) & 0x3fu) << 12) | ((byte(2) & 0x3fu) << 6) |
           (byte(3) & 0x3fu);
}

using ThemeAnimals = std::array<uint8_t, ANIMALS_PER_THEME>;

// Evaluated while compiling: an animal outside the pool, or a theme of the
// wrong length, stops the build.
constexpr std::array<ThemeAnimals, TILE_THEME_COUNT> indexThemes() {
    std::array<int, ANIMAL_BLOCK> poolIndex{};
    // -1 marks a code point that is not in the pool; 0 would not do, as it is the index of the
    // first animal.
    for (int& index : poolIndex) index = -1;
    for (size_t i = 0; i < POOL.size(); ++i) {
        const char32_t code = codePointAt(POOL[i], 0);
        // The size test also refuses an emoji followed by a variation selector or joined to
        // another one, which would break the fixed step of four bytes per animal.
        if (POOL[i].size() != 4 || code < FIRST_ANIMAL || code >= FIRST_ANIMAL + ANIMAL_BLOCK) {
            throw "a pool animal outside U+1F400..U+1F9FF";
        }
        poolIndex[code - FIRST_ANIMAL] = static_cast<int>(i);
    }
    std::array<ThemeAnimals, TILE_THEME_COUNT> themes{};
    for (size_t t = 0; t < THEMES.size(); ++t) {
        const std::string_view text = THEMES[t];
        // Twenty animals at four bytes each make 80 bytes. This length keeps every read in the
        // loop below inside the text.
        if (text.size() != 4 * ANIMALS_PER_THEME) throw "a theme without twenty animals";
        for (size_t k = 0; k < themes[t].size(); ++k) {
            const char32_t code = codePointAt(text, 4 * k);
            // The range is tested before the subtraction, because a smaller code point would wrap
            // to a huge index.
            const int index = code >= FIRST_ANIMAL && code < FIRST_ANIMAL + ANIMAL_BLOCK
                                  ? poolIndex[code - FIRST_ANIMAL]
                                  : -1;
            if (index < 0) throw "a theme holds an animal outside the pool";
            // The 72 pool indexes fit a byte; a pool of more than 256 animals would need a wider
            // type.
            themes[t][k] = static_cast<uint8_t>(index);
        }
    }
    return themes;
}

// Being constexpr, this forces the checks in indexThemes to run in the compiler, and no emoji text
// is parsed at run time.
constexpr std::array<ThemeAnimals, TILE_THEME_COUNT> THEME_ANIMALS = indexThemes();

// Converts hue, saturation and value to an opaque colour. The hue must not be negative, which
// themeFaceStyle ensures by wrapping the theme first. Hue 35 with saturation 0.18 and value 1
// gives c = 0.18, x = 0.105 and m = 0.82, so the result is (1, 0.925, 0.82).
Color hsv(float hueDegrees, float saturation, float value) {
    // The wheel is cut into six sectors of 60 degrees; the whole part of h picks the sector and
    // the fraction is the place within it.
    const float h = std::fmod(hueDegrees, 360.0f) / 60.0f;
    const float c = value * saturation;
    // The middle channel rises through even sectors and falls through odd ones, so colours meet
    // without a jump at the borders.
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
    // m lifts all three channels equally, so the largest one equals `value`. With saturation 0, c
    // and x are 0 and the result is grey.
    return {r + m, g + m, b + m, 1};
}

}  // namespace

// The order matters: themeAnimal returns positions in this list and the atlas cells follow it, so
// changing or reordering the pool calls for a newly baked atlas.
std::span<const std::string_view> animalPool() {
    return POOL;
}

int themeCount() {
    return TILE_THEME_COUNT;
}

// Returns an index into animalPool(), not a code point.
int themeAnimal(int theme, int kind) {
    // The remainder of a negative number is negative or zero in C++, so the count is added and the
    // remainder taken again: theme -1 becomes the last theme.
    const int t = ((theme % themeCount()) + themeCount()) % themeCount();
    const int k = ((kind % ANIMALS_PER_THEME) + ANIMALS_PER_THEME) % ANIMALS_PER_THEME;
    return THEME_ANIMALS[static_cast<size_t>(t)][static_cast<size_t>(k)];
}

TileFaceStyle themeFaceStyle(int theme) {
    // Wrapped in the same way as in themeAnimal, which also keeps the corner index below from
    // going negative.
    const int t = ((theme % themeCount()) + themeCount()) % themeCount();
    // Golden-angle hue steps keep neighbouring themes far apart on the wheel.
    const float hue = 35.0f + 137.5f * static_cast<float>(t);
    // Themes take these in turn, so neighbours within the cycle differ in corner as well as hue:
    // theme 4 has 4 % 3 = 1 and gets 0.45.
    constexpr std::array<float, 3> CORNERS = {0.25f, 0.45f, 0.7f};
    // One hue in three strengths, from pale and bright to strong and dark.
    return {hsv(hue, 0.18f, 1.0f), hsv(hue, 0.38f, 0.93f), hsv(hue, 0.65f, 0.62f),
            CORNERS[static_cast<size_t>(t) % CORNERS.size()]};
}

// Gives the whole number that makes up the rest of `name` after `prefix`. With prefix "tile",
// "tile12" gives 12 and "tile-3" gives -3, while "tile", "tile+3" and "tile12a" give nothing.
std::optional<int> numberAfter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return std::nullopt;
    int value = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The error covers a missing number and one too large for int; the end test refuses characters
    // left after the digits.
    if (error != std::errc{} || end != last) return std::nullopt;
    return value;
}

}  // namespace tess::art
