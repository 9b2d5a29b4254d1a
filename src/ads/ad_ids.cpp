/*
 * Checks the form of ad unit identifiers and of the AppLovin SDK key, and supplies a made-up set
 * that passes the same checks. Each public check tests the exact length first, so the fixed
 * positions read after it exist. Only the form is judged, not whether an account is real.
 */
#include "ad_ids.h"

#include <algorithm>

namespace tess {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// True for an empty text, so callers settle the length first.
bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isDigit);
}

}  // namespace

bool isAdmobUnitId(std::string_view id) {
    constexpr std::string_view PREFIX = "ca-app-pub-";
    // 38 is the 11-character prefix, 16 digits, the slash at index 27 and 10 digits from index 28.
    if (id.size() != 38 || !id.starts_with(PREFIX) || id[27] != '/') return false;
    return allDigits(id.substr(PREFIX.size(), 16)) && allDigits(id.substr(28));
}

bool isYandexBlockId(std::string_view id) {
    const auto isLetter = [](char c) { return c >= 'A' && c <= 'Z'; };
    return id.size() == 14 && isLetter(id[0]) && id[1] == '-' && isLetter(id[2]) && id[3] == '-' &&
           allDigits(id.substr(4, 8)) && id[12] == '-' && isDigit(id[13]);
}

bool isMaxUnitId(std::string_view id) {
    return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
               return isDigit(c) || (c >= 'a' && c <= 'f');
           });
}

bool isMaxSdkKey(std::string_view key) {
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](char c) {
               return isDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

AdIds houseAdIds() {
    AdIds ids;
    // 80 letters and the 6 characters of "_house" make the 86 that isMaxSdkKey asks for.
    ids.APPLOVIN_SDKKEY = std::string(80, 'h') + "_house";
    ids.ID_ADMOB_BANNER = "ca-app-pub-0000000000000000/0000000001";
    ids.ID_ADMOB_INTER = "ca-app-pub-0000000000000000/0000000002";
    ids.ID_ADMOB_REWARD = "ca-app-pub-0000000000000000/0000000003";
    ids.ID_ADMOB_OPEN = "ca-app-pub-0000000000000000/0000000004";
    ids.ID_YANDEX_BANNER = "R-M-00000000-1";
    ids.ID_YANDEX_INTER = "R-M-00000000-2";
    ids.ID_YANDEX_REWARD = "R-M-00000000-3";
    ids.ID_YANDEX_OPEN = "R-M-00000000-4";
    ids.ID_APPLOVIN_BANNER = "00000000000000b1";
    ids.ID_APPLOVIN_INTER = "00000000000000a2";
    ids.ID_APPLOVIN_REWARD = "00000000000000c3";
    return ids;
}

}  // namespace tess
