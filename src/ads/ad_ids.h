// Account configuration: the publisher's ad unit identifiers and the AppLovin
// MAX SDK key. The values belong to the publisher's accounts and reach the game
// through its settings before ad set-up; the built-in values are empty, since
// no account is configured for this build, and an empty unit simply never
// loads. The SDK key is a credential: it is handed to the SDK and never logged.
#pragma once

#include <string>

namespace tess {

struct AdIds {
    // 86 letters, digits and underscores.
    std::string APPLOVIN_SDKKEY;

    // AdMob units: "ca-app-pub-" + 16-digit publisher + "/" + 10-digit unit.
    std::string ID_ADMOB_BANNER;
    std::string ID_ADMOB_INTER;
    std::string ID_ADMOB_REWARD;
    std::string ID_ADMOB_OPEN;
    std::string ID_ADMOB_NATIVE;

    // Yandex blocks: two letters, an 8-digit number and a block digit, 14 characters.
    std::string ID_YANDEX_BANNER;
    std::string ID_YANDEX_INTER;
    std::string ID_YANDEX_REWARD;
    std::string ID_YANDEX_OPEN;
    std::string ID_YANDEX_NATIVE;

    // MAX units: 16 lowercase hexadecimal digits; no app-open or native unit.
    std::string ID_APPLOVIN_BANNER;
    std::string ID_APPLOVIN_INTER;
    std::string ID_APPLOVIN_REWARD;
    std::string ID_APPLOVIN_OPEN;
    std::string ID_APPLOVIN_NATIVE;
};

}  // namespace tess
