// The three networks as the desktop game and the tests run them: the real
// adapters of each network over its simulated SDK, all served by one house ad
// server that shows our own creatives.
#pragma once

#include <memory>

#include "ads/ad_networks.h"
#include "ads/ad_scheduler.h"
#include "ads/house/house_ad_server.h"
#include "ads/house/simulated_admob.h"
#include "ads/house/simulated_max.h"
#include "ads/house/simulated_yandex.h"

namespace tess {

class HouseAdNetworks final : public AdNetworks {
  public:
    // `scheduler` is the ad manager that will own this object.
    HouseAdNetworks(AdScheduler& scheduler, std::shared_ptr<HouseAdDisplay> display,
                    HouseAdSettings settings, uint64_t seed);

    std::unique_ptr<BaseBanner> createBanner(int32_t network, const std::string& id) override;
    std::unique_ptr<BaseInter> createInter(int32_t network, const std::string& id) override;
    std::unique_ptr<BaseRewarded> createRewarded(int32_t network, const std::string& id) override;
    std::unique_ptr<BaseOpenAd> createOpenAd(int32_t network, const std::string& id) override;
    void initSdk(int32_t network, const AdIds& ids) override;

    HouseAdServer& server() { return server_; }
    SimulatedAdmob& admob() { return admob_; }
    SimulatedMax& max() { return max_; }
    SimulatedYandex& yandex() { return yandex_; }

  private:
    AdScheduler& scheduler_;
    HouseAdServer server_;
    SimulatedAdmob admob_{server_};
    SimulatedMax max_{server_};
    SimulatedYandex yandex_{server_};
};

}  // namespace tess
