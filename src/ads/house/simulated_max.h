// A MAX SDK of our own over the house ad server: initialising takes the
// server's latency and then tells every listener; ads are held here, keyed by
// format and unit; a banner loads as soon as it is created, and a show asked
// for a banner that is not created yet does nothing.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/house/house_ad_server.h"
#include "ads/sdk/max_sdk.h"

namespace tess {

class SimulatedMax final : public MaxSdk {
  public:
    static constexpr int ERROR_NO_FILL = 204;
    static constexpr int ERROR_INVALID_AD_UNIT = -5603;
    static constexpr int ERROR_NOT_READY = -24;

    explicit SimulatedMax(HouseAdServer& server) : server_(server) {}

    void addInitializedListener(std::function<void()> listener) override;
    void setSdkKey(const std::string& key) override { sdkKey_ = key; }
    void initializeSdk() override;
    bool isInitialized() const { return initialized_; }

    void addListeners(MaxFormat format, MaxFullScreenListeners listeners) override;
    void loadAd(MaxFormat format, const std::string& unit) override;
    bool isReady(MaxFormat format, const std::string& unit) const override;
    void showAd(MaxFormat format, const std::string& unit) override;

    void addBannerListeners(MaxBannerListeners listeners) override;
    void createBanner(const std::string& unit, MaxBannerPosition position) override;
    void setBannerBackgroundColor(const std::string& unit, Color color) override;
    void loadBanner(const std::string& unit) override;
    void showBanner(const std::string& unit) override;
    void hideBanner(const std::string& unit) override;

  private:
    struct Banner {
        std::optional<HouseCreative> creative;
        bool visible = false;
    };
    using Key = std::pair<MaxFormat, std::string>;
    std::vector<MaxFullScreenListeners>& listenersOf(MaxFormat format) {
        return listeners_[format];
    }
    // Every listener of the format, on the main thread, through the server.
    template <class Pick>
    void tellFormat(MaxFormat format, Pick pick);
    void refreshBannerOnScreen(const Banner& banner);

    HouseAdServer& server_;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::vector<std::function<void()>> initListeners_;
    std::map<MaxFormat, std::vector<MaxFullScreenListeners>> listeners_;
    std::map<Key, HouseCreative> ready_;
    std::vector<MaxBannerListeners> bannerListeners_;
    std::map<std::string, Banner> banners_;
};

}  // namespace tess
