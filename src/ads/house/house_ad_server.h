// The ad server behind the three simulated networks: a request is answered
// after the configured latency, filled at the configured rate with one of our
// own creatives, and what the networks report goes to the main thread through
// the ad manager's queue, from a thread of its own when asked to, as a real
// network may. A request for an empty unit never fills.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ads/ad_scheduler.h"
#include "ads/house/house_ad_display.h"
#include "ads/main_thread_queue.h"
#include "engine/random.h"

namespace tess {

struct HouseAdSettings {
    float fill = 1;          // share of requests that get an ad, 0 to 1
    float latency = 1;       // seconds of game time until a request is answered
    float videoSeconds = 5;  // how long a full-screen ad runs
    bool reportFromWorkerThread = false;
    // The AdMob native unit of the home screen's card; empty: no native ad.
    std::string nativeUnit;
};

// The creatives the house network rotates through.
const std::vector<HouseCreative>& houseCreatives();

// Drops a notification whose SDK object has gone by the time it is handled.
class SdkObjectLife {
  public:
    template <class F>
    auto guard(F action) const {
        const std::weak_ptr<char> life = token_;
        return [life, action](auto&&... args) {
            if (!life.expired()) action(std::forward<decltype(args)>(args)...);
        };
    }

  private:
    std::shared_ptr<char> token_ = std::make_shared<char>();
};

class HouseAdServer {
  public:
    HouseAdServer(AdScheduler& scheduler, std::shared_ptr<HouseAdDisplay> display,
                  HouseAdSettings settings, uint64_t seed);
    ~HouseAdServer();
    HouseAdServer(const HouseAdServer&) = delete;
    HouseAdServer& operator=(const HouseAdServer&) = delete;

    // After the latency, on the main thread: a creative, or none for no fill.
    void fetch(const std::string& unit, std::function<void(std::optional<HouseCreative>)> done);
    // Hands a notification to the main thread.
    void report(std::function<void()> notification);
    // After `seconds` of game time, then handed to the main thread.
    void reportAfter(float seconds, std::function<void()> notification);

    HouseAdDisplay* display() const { return display_.get(); }
    const HouseAdSettings& settings() const { return settings_; }
    // Fill and latency may change while running; the reporting thread may not.
    void setFill(float fill) { settings_.fill = fill; }
    void setLatency(float seconds) { settings_.latency = seconds; }
    // Told of every request as it is made, with its unit.
    std::function<void(const std::string& unit)> onRequest;

  private:
    void runWorker();

    AdScheduler& scheduler_;
    std::shared_ptr<MainThreadQueue> mainThread_;
    std::shared_ptr<HouseAdDisplay> display_;
    HouseAdSettings settings_;
    Random random_;
    size_t nextCreative_ = 0;

    // The reporting thread, when asked for.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> outbox_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace tess
