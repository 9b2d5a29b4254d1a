/*
 * Plays the free gold offer through the whole game scene: a tap on the home screen opens the
 * popup, its button asks for a video, payVideo() reports the reward, and the coins then land over
 * the following frames. The tests compare three things that change at different moments: the gold
 * shown, the gold saved and the stamp of the last free gold. The player starts with 70 gold, so
 * one payout ends at 170 and two at 270. The last tests use the same popup as a question about
 * doubled gold.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <set>
#include <vector>

#include "audio/sound_names.h"
#include "economy/home_manager.h"
#include "engine/audio_output.h"
#include "engine/prefs_store.h"
#include "reward_rig.h"
#include "ui/popup_free_gold.h"

namespace tess::flow_test {
namespace {

// Every coin of the free gold has landed by then.
constexpr float PAYOUT_TIME = 6;

// Passes every sound on, noting the free-gold stamp as each coin's sound starts.
class StampAtCoinSound final : public AudioOutput {
  public:
    // Shares ownership of the wrapped output but keeps only a reference to the store, so the store
    // must outlive this recorder.
    StampAtCoinSound(std::shared_ptr<AudioOutput> next, const PrefsStore& prefs)
        : next_(std::move(next)), prefs_(prefs) {}

    void sourceStarted(const AudioStart& start) override {
        if (start.clip == sound::COIN_UP) {
            // Read inside the sound call itself, so a stamp written later in the same frame would
            // still show as the old value.
            stamps.push_back(prefs_.readInt(keys::LAST_FREE_GOLD, keys::LAST_FREE_GOLD_DEFAULT));
        }
        next_->sourceStarted(start);
    }
    void sourceStopped(AudioSourceId source) override { next_->sourceStopped(source); }
    void volumeChanged(AudioSourceId source, float volume) override {
        next_->volumeChanged(source, volume);
    }

    std::vector<int32_t> stamps;

  private:
    std::shared_ptr<AudioOutput> next_;
    const PrefsStore& prefs_;
};

class FreeGold : public RewardFlowTest {
  protected:
    void SetUp() override {
        prefs->writeInt(keys::CURRENT_GOLD, 70);
        launchHome();
        addAds();
    }
    PopupFreeGold& openOffer() {
        tap("FreeGold");
        return onlyPopup<PopupFreeGold>();
    }
    int32_t lastFreeGold() const {
        return prefs->readInt(keys::LAST_FREE_GOLD, keys::LAST_FREE_GOLD_DEFAULT);
    }
};

TEST_F(FreeGold, OpeningTheOfferReportsIt) {
    const PopupFreeGold& offer = openOffer();
    EXPECT_FALSE(offer.isX2());
    EXPECT_EQ(offer.goldText->text, "100");
    EXPECT_EQ(eventCount("freegold_showpopup"), 1u);
}

TEST_F(FreeGold, AWatchedVideoPaysAHundredInFifteenCoinsAndSavesOnceAtTheEnd) {
    setRewardedReady(true);
    PopupFreeGold& offer = openOffer();
    tapOnPopup(offer, "Video");
    ASSERT_EQ(rewardedShows(), 1);
    // Moves the clock between the press and the reward, so a stamp taken at the press would differ
    // from rewardedAt by 42 seconds.
    clock->advance(42);
    const int64_t rewardedAt = clock->nowUtcSeconds();
    const auto coinSounds = std::make_shared<StampAtCoinSound>(audio, *prefs);
    // Attached only now, so the recorder hears nothing from before the reward; the rig's own
    // output still receives each sound through it.
    scene->outputs().attachAudio(coinSounds);
    payVideo();
    EXPECT_EQ(lastFreeGold(), rewardedAt);
    ASSERT_FALSE(coinSounds->stamps.empty()) << "the first coin leaves with the reward";
    EXPECT_EQ(coinSounds->stamps.front(), rewardedAt) << "stamped before the first coin";
    EXPECT_EQ(eventCount("freegold_playvideo"), 1u);
    EXPECT_FALSE(offer.canClose());

    std::vector<int32_t> coins;
    std::set<int32_t> savedValues = {savedGold()};
    int32_t before = gold();
    for (int i = 0; i < static_cast<int>(PAYOUT_TIME / FRAME); ++i) {
        frames(1);
        // Sampled once a frame: two coins landing in one frame would merge into a single entry and
        // miss the count of 15.
        if (gold() != before) coins.push_back(gold() - before);
        before = gold();
        savedValues.insert(savedGold());
    }
    ASSERT_EQ(coins.size(), 15u);
    // Fourteen coins of 6 make 84, so the last one carries the remaining 16 to reach exactly 100.
    for (size_t i = 0; i + 1 < coins.size(); ++i) EXPECT_EQ(coins[i], 6) << "coin " << i;
    EXPECT_EQ(coins.back(), 16);
    EXPECT_EQ(gold(), 170);
    EXPECT_EQ(savedValues, (std::set<int32_t>{70, 170})) << "saved only when the last landed";
    EXPECT_EQ(soundCount("coin_up"), 15u);
    EXPECT_EQ(soundCount("coin_blast"), 1u);
}

TEST_F(FreeGold, ASecondRewardReportPaysNothingMore) {
    setRewardedReady(true);
    PopupFreeGold& offer = openOffer();
    tapOnPopup(offer, "Video");
    payVideo();
    // The same video reports its reward again, with no new press in between.
    payVideo();
    const std::vector<int32_t> coins = landedCoins(4);
    EXPECT_EQ(std::accumulate(coins.begin(), coins.end(), 0), PopupFreeGold::FREE_GOLD);
}

// Each video pays 100 again and restamps the timer, the second pressed while
// the first one's coins are still flying.
TEST_F(FreeGold, EveryVideoPaysAHundredAndRestampsTheTimer) {
    setRewardedReady(true);
    PopupFreeGold& offer = openOffer();
    tapOnPopup(offer, "Video");
    payVideo();
    const int32_t firstStamp = lastFreeGold();
    advance(0.3f);
    clock->advance(40);
    setRewardedReady(true);
    tapOnPopup(offer, "Video");
    EXPECT_EQ(rewardedShows(), 2) << "the video button still asks for a video";
    payVideo();
    EXPECT_EQ(lastFreeGold(), firstStamp + 40);
    advance(PAYOUT_TIME);
    // 70 + 100 + 100: the second payout adds to the first instead of replacing coins still in the
    // air.
    EXPECT_EQ(gold(), 270);
    EXPECT_EQ(savedGold(), 270);
    EXPECT_EQ(eventCount("h_ads_reward_call"), 2u);
}

TEST_F(FreeGold, AVideoRewardedAfterThePopupClosedItselfIsPaidOnce) {
    setRewardedReady(true);
    PopupFreeGold& offer = openOffer();
    tapOnPopup(offer, "Video");
    payVideo();
    // The second video is asked for but not paid yet, so its reward is still outstanding when the
    // popup closes after the first payout.
    setRewardedReady(true);
    tapOnPopup(offer, "Video");
    advance(PAYOUT_TIME);
    ASSERT_TRUE(openPopups().empty()) << "the first payout closed the offer";
    ASSERT_EQ(gold(), 170);

    clock->advance(40);
    payVideo();
    payVideo();  // a network that reports the reward twice
    const std::vector<int32_t> coins = landedCoins(PAYOUT_TIME);
    // Two reports bring one payout: 170 becomes 270, not 370.
    EXPECT_EQ(std::accumulate(coins.begin(), coins.end(), 0), 100);
    EXPECT_EQ(savedGold(), 270);
    EXPECT_EQ(lastFreeGold(), clock->nowUtcSeconds());
    EXPECT_EQ(prefs->readInt(keys::OWED_GOLD, 0), 0) << "nothing is left owed";
}

TEST_F(FreeGold, ThePopupIgnoresCloseWhilePayingThenClosesItselfToTheHomeScreen) {
    setRewardedReady(true);
    PopupFreeGold& offer = openOffer();
    tapOnPopup(offer, "Video");
    payVideo();
    tapOnPopup(offer, "Close");
    EXPECT_EQ(openPopups().size(), 1u);

    // Fifteen coins leave one interval apart, so the last starts 14 intervals after the first.
    const float lastCoinStarts = UIManager::COIN_INTERVAL * 14;
    advance(lastCoinStarts + 0.05f);
    EXPECT_TRUE(offer.canClose());
    // Stops 0.05 seconds short of the close: 0.05 have already passed since the last coin, and
    // this wait is cut by 0.1. The next 0.1 goes 0.05 past it.
    advance(PopupFreeGold::CLOSE_AFTER_LAST_COIN - 0.1f);
    EXPECT_EQ(openPopups().size(), 1u);
    advance(0.1f);
    EXPECT_TRUE(openPopups().empty());
    EXPECT_TRUE(onHome());
    EXPECT_FALSE(scene->instance<HomeManager>()->hasFreeGold());
}

TEST_F(FreeGold, WithoutAVideoNothingIsPaidOrStamped) {
    setRewardedReady(false);
    PopupFreeGold& offer = openOffer();
    tapOnPopup(offer, "Video");
    advance(PAYOUT_TIME);
    EXPECT_EQ(gold(), 70);
    EXPECT_EQ(lastFreeGold(), 0);
    EXPECT_EQ(openPopups().size(), 1u);
    EXPECT_TRUE(offer.canClose());
    tapOnPopup(offer, "Close");
    EXPECT_TRUE(openPopups().empty());
}

// ---- The double-gold confirmation ----

class X2Confirmation : public FreeGold {
  protected:
    PopupFreeGold& openConfirmation() {
        // The action only counts its calls, so a test can tell one run from none or two.
        popups().showX2Gold(60, [this] { ++confirmed; });
        frames(1);
        return onlyPopup<PopupFreeGold>();
    }
    int confirmed = 0;
};

TEST_F(X2Confirmation, ShowsTheDoubledAmountAndRunsTheActionOnceWhenConfirmed) {
    PopupFreeGold& confirmation = openConfirmation();
    EXPECT_TRUE(confirmation.isX2());
    EXPECT_EQ(confirmation.goldText->text, "60");
    // The tap alone has to run the action: no video reward is reported in this test.
    tapOnPopup(confirmation, "Video");
    frames(1);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(eventCount("do_confirm_x2gold"), 1u);
    EXPECT_TRUE(openPopups().empty());
}

TEST_F(X2Confirmation, ClosingRunsNothing) {
    // Taken before the popup opens, so the comparison at the end covers opening as well as
    // closing.
    const int32_t goldBarRequests = popups().goldBarRequestCount();
    PopupFreeGold& confirmation = openConfirmation();
    tapOnPopup(confirmation, "Close");
    frames(1);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(eventCount("do_confirm_x2gold"), 0u);
    EXPECT_TRUE(openPopups().empty());
    EXPECT_EQ(rewardedShows(), 0);
    EXPECT_EQ(popups().goldBarRequestCount(), goldBarRequests) << "no return to the home screen";
}

}  // namespace
}  // namespace tess::flow_test
