// The whole game with the house ad network, as the desktop game runs it: a
// rewarded video pays only when it runs to its end and closes a second later,
// closing it early pays nothing, and a banner promotes the game at the bottom.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_ids.h"
#include "engine/log.h"
#include "flow_rig.h"
#include "ui/popup_free_gold.h"

namespace tess::flow_test {
namespace {

class HouseAds : public GameFlowTest {
  protected:
    void SetUp() override {
        houseAds = HouseAdSettings{};
        launchHome();
        advance(1.5f);  // the first ads have loaded
    }
    HouseAdScreen& screen() const { return *game.houseAdScreen; }
    int32_t gold() const { return game.uiManager->getCurrentGold(); }
    std::string countdown() const { return screen().countdown->text; }
    PopupFreeGold& startFreeGoldVideo() {
        tap("FreeGold");
        PopupFreeGold& offer = onlyPopup<PopupFreeGold>();
        tapOnPopup(offer, "Video");
        return offer;
    }
};

TEST_F(HouseAds, AFreeGoldVideoPaysAtItsEndAndClosesASecondLater) {
    EXPECT_TRUE(game.adsManager->canShowRewarded());
    startFreeGoldVideo();
    frames(2);
    ASSERT_TRUE(screen().showing());
    EXPECT_EQ(countdown(), "Reward in 5");
    advance(4.8f);
    EXPECT_EQ(countdown(), "Reward in 1");
    EXPECT_EQ(gold(), 0) << "nothing before the end";
    advance(0.4f);
    EXPECT_EQ(countdown(), "Reward earned!");
    EXPECT_TRUE(screen().showing());
    advance(1);
    EXPECT_FALSE(screen().showing()) << "closes itself a second after the end";
    advance(4);
    EXPECT_EQ(gold(), PopupFreeGold::FREE_GOLD);
    EXPECT_EQ(prefs->readInt(keys::CURRENT_GOLD), PopupFreeGold::FREE_GOLD);
    EXPECT_EQ(prefs->readInt(keys::REWARD_SHOWED), 1);
    const std::vector<std::string>& sent = analytics->sentEvents();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "h_ads_reward_call"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "h_ads_reward_show"), 1);
}

TEST_F(HouseAds, ClosingTheVideoEarlyPaysNothingAndLeavesTheOfferOpen) {
    PopupFreeGold& offer = startFreeGoldVideo();
    advance(2);
    tap(child(screen().gameObject(), "Card/Panel/Close"));
    EXPECT_FALSE(screen().showing());
    advance(6);
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(openPopups().size(), 1u);
    EXPECT_EQ(openPopups().front(), &offer);
    // A new video has loaded in the meantime; the offer still works.
    EXPECT_TRUE(game.adsManager->canShowRewarded());
}

TEST_F(HouseAds, TheBannerPromotesTheGameAtTheBottom) {
    EXPECT_TRUE(screen().bannerShown());
    EXPECT_FALSE(screen().bannerLine().empty());
    // Its lower edge on the canvas's lower edge.
    const GameObject& strip = *screen().bannerStrip.get();
    const float halfHeight = strip.getComponent<Image>()->size.y * CANVAS_TO_WORLD / 2;
    EXPECT_NEAR(strip.worldPosition().y - halfHeight, -CANVAS_CAMERA_SIZE, 1e-3);
}

// As shipped the card has no unit and stays empty; given the house unit it
// carries the house network's native ad.
TEST_F(HouseAds, TheHomeScreenCarriesANativeAdOnlyWhenGivenAUnit) {
    const auto panel = [this]() -> const GameObject& {
        return child(*game.uiManager->home.get(), "NativeAd/Panel");
    };
    LogCapture shipped;
    launchHome();
    advance(3);
    EXPECT_TRUE(game.adsManager->adIds.ID_ADMOB_NATIVE.empty());
    EXPECT_FALSE(shipped.contains("Load ad native"));
    EXPECT_FALSE(panel().activeInHierarchy());

    houseAds->nativeUnit = HOUSE_NATIVE_UNIT;
    LogCapture given;
    launchHome();
    advance(1.5f);
    EXPECT_TRUE(given.contains("abcdef Load ad native"));
    EXPECT_TRUE(panel().activeInHierarchy());
    EXPECT_FALSE(child(panel(), "Title").getComponent<TextLabel>()->text.empty());
    EXPECT_FALSE(child(panel(), "Icon").getComponent<Image>()->sprite.empty());
}

}  // namespace
}  // namespace tess::flow_test
