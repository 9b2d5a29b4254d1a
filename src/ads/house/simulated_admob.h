// An AdMob SDK of our own over the house ad server, for the desktop game and
// the tests: loads answer after the server's latency with its fill, with
// AdMob's kind of error when unfilled, and shows are our house creatives.
#pragma once

#include <memory>
#include <string>

#include "ads/house/house_ad_server.h"
#include "ads/sdk/admob_sdk.h"

namespace tess {

class SimulatedAdmob final : public AdmobSdk {
  public:
    static constexpr int ERROR_INVALID_REQUEST = 1;
    static constexpr int ERROR_NO_FILL = 3;
    static constexpr int ERROR_ALREADY_USED = 4;

    explicit SimulatedAdmob(HouseAdServer& server) : server_(server) {}

    void initialize() override {}
    void load(AdmobFormat format, const std::string& unit, const AdRequest& request,
              AdmobLoadCompletion completion) override;
    std::unique_ptr<AdmobBannerView> createBannerView(const std::string& unit,
                                                      bool bottom) override;
    void loadNative(const std::string& unit, const AdRequest& request,
                    std::function<void(std::unique_ptr<AdmobNativeAd>)> onLoaded,
                    std::function<void(const AdError&)> onFailedToLoad) override;

    // The extras of every banner request, in order; for checks.
    const std::vector<AdRequest>& bannerRequests() const { return bannerRequests_; }

  private:
    friend class SimulatedAdmobBanner;
    HouseAdServer& server_;
    std::vector<AdRequest> bannerRequests_;
};

AdError admobLoadError(const std::string& unit);

}  // namespace tess
