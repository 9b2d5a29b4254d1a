// Ad adapters that do what the test tells them: ready or not, and for a
// rewarded video the network's reward or a close without one. The networks
// object makes one of each on request and keeps a view of what it made, while
// the ad manager owns the adapters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_networks.h"

namespace tess::ads_test {

// An interstitial or a rewarded video: ready when told, spent by a show.
template <class Base>
struct ScriptedFullScreenAd final : Base {
    using Base::showAds;
    bool ready = false;
    int shows = 0;
    void requestAds() override {}
    void showAds() override {
        ++shows;
        ready = false;
    }
    bool isReady() const override { return ready; }
};
using ScriptedInter = ScriptedFullScreenAd<BaseInter>;
using ScriptedRewarded = ScriptedFullScreenAd<BaseRewarded>;

struct ScriptedOpenAd final : BaseOpenAd {
    bool ready = false;
    int shows = 0;
    void requestAds() override {}
    void showAds() override {
        ++shows;
        ready = false;
    }
    bool canShowAds() const override { return ready; }
};

struct ScriptedBanner final : BaseBanner {
    int plainRequests = 0;
    int collapseRequests = 0;
    int shows = 0;
    int hides = 0;
    void requestAds() override { ++plainRequests; }
    void requestCollapse() override { ++collapseRequests; }
    void showAds() override { ++shows; }
    void hideAds() override { ++hides; }
};

class ScriptedNetworks final : public AdNetworks {
  public:
    struct Made {
        std::string format;
        int32_t network;
        std::string id;
        friend bool operator==(const Made&, const Made&) = default;
    };

    // The adapters last made, owned by the ad manager.
    ScriptedBanner* banner = nullptr;
    ScriptedInter* inter = nullptr;
    ScriptedRewarded* rewarded = nullptr;
    ScriptedOpenAd* openAd = nullptr;
    std::vector<Made> made;
    std::vector<int32_t> sdkStarts;
    std::string sdkKey;

    std::unique_ptr<BaseBanner> createBanner(int32_t network, const std::string& id) override {
        return keep(banner, "banner", network, id);
    }
    std::unique_ptr<BaseInter> createInter(int32_t network, const std::string& id) override {
        return keep(inter, "inter", network, id);
    }
    std::unique_ptr<BaseRewarded> createRewarded(int32_t network, const std::string& id) override {
        return keep(rewarded, "rewarded", network, id);
    }
    std::unique_ptr<BaseOpenAd> createOpenAd(int32_t network, const std::string& id) override {
        return keep(openAd, "openAd", network, id);
    }
    void initSdk(int32_t network, const AdIds& ids) override {
        sdkStarts.push_back(network);
        sdkKey = ids.APPLOVIN_SDKKEY;
    }

  private:
    template <class Adapter>
    std::unique_ptr<Adapter> keep(Adapter*& view, const char* format, int32_t network,
                                  const std::string& id) {
        auto adapter = std::make_unique<Adapter>();
        view = adapter.get();
        made.push_back({format, network, id});
        return adapter;
    }
};

}  // namespace tess::ads_test
