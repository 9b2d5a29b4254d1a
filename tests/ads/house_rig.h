// The real ad manager and the real adapters of the three networks over their
// simulated SDKs, in a scene with a memory store and a manual clock. What the
// networks show goes to a display the test drives: it opens at once, and the
// test says when the reward is earned and when the ad closes, or refuses to
// show. Every request the house server gets is stamped with the game time.
#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/house/house_ad_networks.h"
#include "ads_rig.h"

namespace tess::ads_test {

class DrivenDisplay final : public HouseAdDisplay {
  public:
    bool refuse = false;
    std::optional<HouseAdShow> current;
    HouseAdShow last;  // kept after the close, for a network that reports late
    int shows = 0;
    std::optional<std::string> banner;  // the line on screen, if any

    bool showFullScreen(HouseAdShow show) override {
        if (refuse || current) return false;
        ++shows;
        last = show;
        current = std::move(show);
        if (current->onOpened) current->onOpened();
        return true;
    }
    void showBanner(const HouseCreative& creative) override { banner = creative.title; }
    void hideBanner() override { banner.reset(); }

    void earnReward() {
        if (last.onRewardEarned) last.onRewardEarned();
    }
    void close() {
        if (!current) return;
        const std::function<void()> closed = current->onClosed;
        current.reset();
        if (closed) closed();
    }
};

struct HouseRig : AdSceneRig {
    std::shared_ptr<DrivenDisplay> display = std::make_shared<DrivenDisplay>();
    HouseAdSettings settings;
    std::shared_ptr<HouseAdNetworks> networks;
    // Game times of the requests, per unit.
    std::map<std::string, std::vector<double>> requests;

    // A new process over the same store and clock; its first frame has run.
    void launch() {
        networks.reset();
        buildScene();
        networks = std::make_shared<HouseAdNetworks>(*ads, display, settings, 7);
        networks->server().onRequest = [this](const std::string& unit) {
            requests[unit].push_back(scene->time());
        };
        ads->networks = networks;
        requests.clear();
        step();
    }

    double now() const { return scene->time(); }
    void runFor(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }
    void runUntil(double seconds) {
        while (now() < seconds - DT / 2) step();
    }

    // Seconds between one request for `unit` and the next.
    std::vector<double> gaps(const std::string& unit) const {
        std::vector<double> out;
        const auto found = requests.find(unit);
        if (found == requests.end()) return out;
        for (size_t i = 1; i < found->second.size(); ++i) {
            out.push_back(found->second[i] - found->second[i - 1]);
        }
        return out;
    }
};

}  // namespace tess::ads_test
