// Account configuration: the publisher's ad unit identifiers and the AppLovin
// MAX SDK key. They are settings handed to the ad manager before set-up; a
// value that does not have its network's form disables the formats that use
// it, with one log line. The SDK key is a credential: it goes to the SDK and
// is never logged.
#pragma once

#include <string>
#include <string_view>

namespace tess {

struct AdIds {
    // 86 letters, digits and underscores.
    std::string APPLOVIN_SDKKEY;

    // AdMob units: "ca-app-pub-" + 16-digit publisher + "/" + 10-digit unit.
    std::string ID_ADMOB_BANNER;
    std::string ID_ADMOB_INTER;
    std::string ID_ADMOB_REWARD;
    std::string ID_ADMOB_OPEN;
    std::string ID_ADMOB_NATIVE;  // empty: no native ad

    // Yandex blocks: "R-M-" + an 8-digit number + "-" + the block digit.
    std::string ID_YANDEX_BANNER;
    std::string ID_YANDEX_INTER;
    std::string ID_YANDEX_REWARD;
    std::string ID_YANDEX_OPEN;
    std::string ID_YANDEX_NATIVE;  // empty

    // MAX units: 16 lowercase hexadecimal digits; no app-open or native unit.
    std::string ID_APPLOVIN_BANNER;
    std::string ID_APPLOVIN_INTER;
    std::string ID_APPLOVIN_REWARD;
    std::string ID_APPLOVIN_OPEN;    // empty
    std::string ID_APPLOVIN_NATIVE;  // empty
};

bool isAdmobUnitId(std::string_view id);
bool isYandexBlockId(std::string_view id);
bool isMaxUnitId(std::string_view id);
bool isMaxSdkKey(std::string_view key);

// The identifiers of the house network the desktop game shows: well formed,
// and no publisher's account. Like the shipped configuration, no native unit.
AdIds houseAdIds();
// The house network's native unit, for a designer or a test to give.
inline constexpr std::string_view HOUSE_NATIVE_UNIT = "ca-app-pub-0000000000000000/0000000005";

}  // namespace tess
