// The game scene with an ad manager over scripted networks, for the popups
// that pay gold and offer videos: a test says whether a rewarded video or an
// interstitial is ready and then plays the network's part. Also records the
// gold balance frame by frame, so each coin's value shows as one rise.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/scripted_ads.h"
#include "flow_rig.h"
#include "ui/ui_manager.h"

namespace tess::flow_test {

class RewardFlowTest : public GameFlowTest {
  protected:
    // Interstitial and rewarded on one scripted network, without a gap
    // between interstitials, so every allowed one is shown.
    void addAds() {
        ads = game.adsManager;
        ads->networks = networks;
        ads->setInterType(AdsManager::ADS_ADMOB);
        ads->setRewardType(AdsManager::ADS_ADMOB);
        ads->finishSetupType();
        ads->setTimeCappingInter(0.0f);
    }
    void setRewardedReady(bool ready) { networks->rewarded->ready = ready; }
    void setInterReady(bool ready) { networks->inter->ready = ready; }
    int rewardedShows() const { return networks->rewarded->shows; }
    int interShows() const { return networks->inter->shows; }
    // The network's verdict on the video being shown.
    void payVideo() { networks->rewarded->onAdRewarded(); }
    void cancelVideo() { networks->rewarded->onAdCancel(); }

    int32_t gold() const { return game.uiManager->getCurrentGold(); }
    int32_t savedGold() const { return prefs->readInt(keys::CURRENT_GOLD, -1); }

    // Runs `seconds` of frames and returns every rise of the balance in
    // order: one per landed coin, since coins land frames apart.
    std::vector<int32_t> landedCoins(float seconds) {
        std::vector<int32_t> coins;
        int32_t before = gold();
        for (int i = 0; i < static_cast<int>(seconds / FRAME); ++i) {
            frames(1);
            if (gold() != before) coins.push_back(gold() - before);
            before = gold();
        }
        return coins;
    }
    size_t eventCount(const std::string& name) const {
        const std::vector<std::string>& sent = analytics->sentEvents();
        return static_cast<size_t>(std::count(sent.begin(), sent.end(), name));
    }

    std::shared_ptr<ads_test::ScriptedNetworks> networks =
        std::make_shared<ads_test::ScriptedNetworks>();
    AdsManager* ads = nullptr;
};

}  // namespace tess::flow_test
