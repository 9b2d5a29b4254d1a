// The ad networks a build links: makes the adapter of one network for one ad
// format and starts a network's SDK. A network the build does not link yields
// no adapter, and that format stays without ads for the run. Adapters time
// their retries and reloads with the ad manager's ExecuteAfterTime, so whoever
// builds the scene hands the networks object the manager it serves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads/ad_ids.h"
#include "ads/base_banner.h"
#include "ads/base_inter.h"
#include "ads/base_open_ad.h"
#include "ads/base_rewarded.h"

namespace tess {

class AdNetworks {
  public:
    virtual ~AdNetworks() = default;

    // `network` is one of the AdsManager::ADS_ codes; `id` the ad unit.
    virtual std::unique_ptr<BaseBanner> createBanner(int32_t network, const std::string& id) = 0;
    virtual std::unique_ptr<BaseInter> createInter(int32_t network, const std::string& id) = 0;
    virtual std::unique_ptr<BaseRewarded> createRewarded(int32_t network,
                                                         const std::string& id) = 0;
    virtual std::unique_ptr<BaseOpenAd> createOpenAd(int32_t network, const std::string& id) = 0;
    // Called once per run for AdMob and for MAX when some format uses them, after
    // the adapters exist (Yandex needs no start).
    virtual void initSdk(int32_t network, const AdIds& ids) = 0;
};

}  // namespace tess
