// A Yandex Mobile Ads SDK of our own over the house ad server: loaders answer
// after the server's latency with its fill, with Yandex's kind of message when
// unfilled; a loaded ad shows once; each banner object loads once.
#pragma once

#include <memory>
#include <string>

#include "ads/house/house_ad_server.h"
#include "ads/sdk/yandex_sdk.h"

namespace tess {

class SimulatedYandex final : public YandexSdk {
  public:
    static constexpr int ERROR_NO_FILL = 4;
    static constexpr int ERROR_INVALID_REQUEST = 2;

    explicit SimulatedYandex(HouseAdServer& server) : server_(server) {}

    std::unique_ptr<YandexAdLoader> createLoader(YandexFormat format) override;
    std::unique_ptr<YandexBanner> createBanner(const std::string& unit, int width,
                                               int height) override;

  private:
    HouseAdServer& server_;
};

}  // namespace tess
