/*
 * Builds the adapter for a network code and ad unit, and starts the SDKs that need starting. Every
 * adapter gets the simulated SDK held here together with the shared scheduler, so their requests
 * all end at the one server. An adapter may begin loading in its constructor, so creating one is
 * already a request for an ad. Adapters can keep references to the SDK objects held here and must
 * therefore be destroyed before this object.
 */
#include "ads/house/house_ad_networks.h"

#include <utility>

#include "ads/admob_full_screen.h"
#include "ads/ads_manager.h"
#include "ads/banners.h"
#include "ads/max_full_screen.h"
#include "ads/yandex_full_screen.h"
#include "engine/log.h"

namespace tess {

// The server comes first because the three SDK members are initialised from it, in declaration
// order. The scheduler must already be able to hand out its main-thread queue, which the server
// takes while it is being built.
HouseAdNetworks::HouseAdNetworks(AdScheduler& scheduler, std::shared_ptr<HouseAdDisplay> display,
                                 HouseAdSettings settings, uint64_t seed)
    : scheduler_(scheduler), server_(scheduler, std::move(display), settings, seed) {}

// An unknown code, such as NO_NETWORK (-1), gives null, so the caller must check the result. The
// final true asks for the bottom of the screen.
std::unique_ptr<BaseBanner> HouseAdNetworks::createBanner(int32_t network, const std::string& id) {
    switch (network) {
        case AdsManager::ADS_ADMOB:
            return std::make_unique<BannerAdmob>(admob_, scheduler_, id, true);
        case AdsManager::ADS_YANDEX:
            return std::make_unique<BannerYandex>(yandex_, scheduler_, id, true);
        case AdsManager::ADS_MAX:
            return std::make_unique<BannerMax>(max_, scheduler_, id, true);
        default:
            return nullptr;
    }
}

std::unique_ptr<BaseInter> HouseAdNetworks::createInter(int32_t network, const std::string& id) {
    switch (network) {
        case AdsManager::ADS_ADMOB:
            return std::make_unique<InterAdmob>(admob_, scheduler_, id);
        case AdsManager::ADS_YANDEX:
            return std::make_unique<InterYandex>(yandex_, scheduler_, id);
        case AdsManager::ADS_MAX:
            return std::make_unique<InterMax>(max_, scheduler_, id);
        default:
            return nullptr;
    }
}

std::unique_ptr<BaseRewarded> HouseAdNetworks::createRewarded(int32_t network,
                                                              const std::string& id) {
    switch (network) {
        case AdsManager::ADS_ADMOB:
            return std::make_unique<RewardedAdmob>(admob_, scheduler_, id);
        case AdsManager::ADS_YANDEX:
            return std::make_unique<RewardedYandex>(yandex_, scheduler_, id);
        case AdsManager::ADS_MAX:
            return std::make_unique<RewardedMax>(max_, scheduler_, id);
        default:
            return nullptr;
    }
}

// The codes are matched as for the other formats, but each format passes its own, so one run can
// mix networks.
std::unique_ptr<BaseOpenAd> HouseAdNetworks::createOpenAd(int32_t network, const std::string& id) {
    switch (network) {
        case AdsManager::ADS_ADMOB:
            return std::make_unique<OpenAdAdmob>(admob_, scheduler_, id);
        case AdsManager::ADS_YANDEX:
            return std::make_unique<OpenAdYandex>(yandex_, scheduler_, id);
        case AdsManager::ADS_MAX:
            return std::make_unique<OpenAdMax>(max_, scheduler_, id);
        default:
            return nullptr;
    }
}

// Yandex and unknown codes do nothing here. For MAX the order matters: the listener and the key
// are in place before initialisation starts, so the notice is heard and the key is available.
void HouseAdNetworks::initSdk(int32_t network, const AdIds& ids) {
    if (network == AdsManager::ADS_ADMOB) {
        admob_.initialize();
    } else if (network == AdsManager::ADS_MAX) {
        max_.addInitializedListener([] { logLine("Max sdk inited"); });
        max_.setSdkKey(ids.APPLOVIN_SDKKEY);
        max_.initializeSdk();
    }
}

}  // namespace tess
