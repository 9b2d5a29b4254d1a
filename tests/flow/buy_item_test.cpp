/*
 * Plays the purchase of a booster on the fully built game: taps on the popup's buttons, whole
 * frames of time, then checks of gold, counts, sounds and analytics events. open() shows the popup
 * and keeps a reference that reads false once the popup is gone, which is how a close is detected.
 * Payment is expected at the press, but the booster only when its icon lands, when the popup
 * closes or when the flight runs out. Whichever comes first, it must arrive exactly once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/chase_component.h"
#include "engine/button.h"
#include "reward_rig.h"
#include "ui/m_button.h"
#include "ui/play_ui.h"
#include "ui/popup_buy_item.h"

namespace tess::flow_test {
namespace {

// Longer than any flight (1 s at most) plus the close after landing.
constexpr float PURCHASE_TIME = 2;

class BuyItemTest : public RewardFlowTest {
  protected:
    // Gold is stored before the launch. A test that needs another amount writes it and launches
    // again, which builds a new scene without the ads added here.
    void SetUp() override {
        prefs->writeInt(keys::CURRENT_GOLD, 500);
        launchHome();
        addAds();
    }
    // Exactly one popup may be open, as onlyPopup checks, so a test closes the last one first. The
    // returned reference dies with the popup; after a close, test the popup field instead.
    PopupBuyItem& open(int32_t type) {
        popups().showBuyItem(type);
        popup = &onlyPopup<PopupBuyItem>();
        frames(1);
        return *popup.get();
    }
    void press(std::string_view button) { tapOnPopup(*popup.get(), button); }
    int32_t swaps() const { return game.playUi->swapCount(); }
    // The fallback of -1 keeps a count that was never written from passing for a real one.
    int32_t savedSwaps() const { return prefs->readInt(keys::BOOSTER_SWAP_COUNT, -1); }
    int32_t buyCount() const { return prefs->readInt(keys::BUY_COUNT, keys::BUY_COUNT_DEFAULT); }
    // The copies of the booster's icon now on their way.
    std::vector<GameObject*> flyers() const {
        // Needs a live popup. Copies share the slot with the original icon, so they are told apart
        // by address.
        std::vector<GameObject*> found;
        const GameObject& slot = child(popup->gameObject(), "Panel/Slot");
        const GameObject* original = popup->imageItem.get();
        for (const auto& icon : slot.children()) {
            if (icon.get() != original && !icon->isDestroyed()) found.push_back(icon.get());
        }
        return found;
    }
    std::string sprite() const { return popup->imageItem->getComponent<Image>()->sprite; }

    ComponentRef<PopupBuyItem> popup;
};

struct PriceCase {
    int32_t bought;
    const char* label;
};

class BuyItemPrice : public BuyItemTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(BuyItemPrice, TheLabelShowsThePriceOfTheNextBooster) {
    // The count is written after the launch, so the price has to be worked out when the popup
    // opens.
    prefs->writeInt(keys::BUY_COUNT, GetParam().bought);
    const PopupBuyItem& shown = open(BuyItemPopup::ITEM_SEARCH);
    EXPECT_EQ(shown.buyText->text, GetParam().label);
}

// The price is 100 plus 30 for each booster bought: 10 bought gives 100 + 300 = 400. A count of -5
// is priced as 0.
INSTANTIATE_TEST_SUITE_P(Bought, BuyItemPrice,
                         ::testing::Values(PriceCase{0, "Buy 100"}, PriceCase{1, "Buy 130"},
                                           PriceCase{10, "Buy 400"}, PriceCase{-5, "Buy 100"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so -5
                             // becomes BoughtMinus5.
                             const int32_t bought = info.param.bought;
                             return (bought < 0 ? "BoughtMinus" : "Bought") +
                                    std::to_string(bought < 0 ? -bought : bought);
                         });

TEST_F(BuyItemTest, EachKindShowsItsOwnIconAndOpeningIsReportedWithTheGoldBarUp) {
    const std::vector<std::pair<int32_t, std::string>> kinds = {
        {BuyItemPopup::ITEM_CHANGE, "booster_change"},
        {BuyItemPopup::ITEM_SWAP, "booster_swap"},
        {BuyItemPopup::ITEM_SEARCH, "booster_search"},
        {BuyItemPopup::ITEM_DEFUSE, "booster_defuse"}};
    // Every round is measured against this start, so a request kept or released twice by one popup
    // would also upset the next round.
    const int32_t requests = popups().goldBarRequestCount();
    for (const auto& [type, icon] : kinds) {
        open(type);
        EXPECT_EQ(sprite(), icon) << type;
        EXPECT_EQ(popups().goldBarRequestCount(), requests + 1);
        press("Close");
        frames(1);
        EXPECT_TRUE(openPopups().empty());
        EXPECT_EQ(popups().goldBarRequestCount(), requests) << "released once on closing";
    }
    EXPECT_EQ(eventCount("booster_showbuy"), kinds.size());
}

TEST_F(BuyItemTest, ExactlyThePriceBuysOneThatFliesInThenThePopupClosesAndThePriceHasRisen) {
    prefs->writeInt(keys::CURRENT_GOLD, 100);
    launchHome();
    addAds();
    const int32_t before = swaps();
    open(BuyItemPopup::ITEM_SWAP);
    press("Buy");
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(savedGold(), 0);
    EXPECT_EQ(buyCount(), 1);
    EXPECT_EQ(eventCount("booster_buygold"), 1u);
    ASSERT_EQ(flyers().size(), 1u);
    EXPECT_EQ(swaps(), before) << "the count rises when the icon lands";

    // -1 stands for not seen yet, so a booster that never lands fails the check after the loop.
    double landedAt = -1, closedAt = -1;
    const double start = scene->time();
    for (int i = 0; i < static_cast<int>(PURCHASE_TIME / FRAME) && closedAt < 0; ++i) {
        frames(1);
        if (landedAt < 0 && swaps() == before + 1) landedAt = scene->time() - start;
        if (!popup) closedAt = scene->time() - start;
    }
    ASSERT_GT(landedAt, 0);
    EXPECT_LT(landedAt, 1.0);
    EXPECT_EQ(savedSwaps(), before + 1);
    EXPECT_EQ(soundCount("eat_star"), 1u);
    // Both times are read at whole frames, hence a margin of two frames, about 0.033 s.
    EXPECT_NEAR(closedAt - landedAt, PopupBuyItem::CLOSE_AFTER_LANDING, 2 * FRAME);

    // The store outlives the scene, so the one purchase still counts after the relaunch and the
    // price is 100 + 30.
    prefs->writeInt(keys::CURRENT_GOLD, 130);
    launchHome();
    EXPECT_EQ(open(BuyItemPopup::ITEM_SWAP).buyText->text, "Buy 130");
}

// Short of gold the press is an ordinary click: the button looks and sounds
// as any other and the purchase simply does not happen.
TEST_F(BuyItemTest, OneGoldShortClicksAndChangesNothing) {
    prefs->writeInt(keys::CURRENT_GOLD, 99);
    launchHome();
    const int32_t before = swaps();
    open(BuyItemPopup::ITEM_SWAP);
    advance(MButton::CLICK_SOUND_DELAY + FRAME);
    const Button* buy = child(popup->gameObject(), "Panel/Buy").getComponent<Button>();
    ASSERT_NE(buy, nullptr);
    EXPECT_TRUE(buy->interactable) << "no greyed state";
    const size_t clicks = soundCount("button01");
    press("Buy");
    EXPECT_EQ(soundCount("button01"), clicks + 1);
    // A purchase would have landed and closed the popup within this time, so the unchanged values
    // below are not just early ones.
    advance(PURCHASE_TIME);
    EXPECT_TRUE(buy->interactable);
    EXPECT_EQ(gold(), 99);
    EXPECT_EQ(savedGold(), 99);
    EXPECT_EQ(buyCount(), 0);
    EXPECT_EQ(swaps(), before);
    EXPECT_EQ(eventCount("booster_buygold"), 0u);
    EXPECT_EQ(soundCount("eat_star"), 0u);
    EXPECT_TRUE(popup) << "the popup stays";
    EXPECT_TRUE(flyers().empty());
}

TEST_F(BuyItemTest, TwoPressesAreTwoPurchasesAtThePriceShown) {
    const int32_t before = swaps();
    open(BuyItemPopup::ITEM_SWAP);
    press("Buy");
    frames(2);
    press("Buy");
    advance(PURCHASE_TIME);
    // 500 - 2 * 100. Had the second press used the risen price of 130, 270 would be left.
    EXPECT_EQ(gold(), 300);
    EXPECT_EQ(buyCount(), 2);
    EXPECT_EQ(swaps(), before + 2);
    EXPECT_EQ(savedSwaps(), before + 2);
    EXPECT_FALSE(popup);
}

// A saved count below zero (a hand edit, another version) is none bought:
// the purchase is the first, and the price rises after it as after any other.
TEST_F(BuyItemTest, ACountSavedBelowZeroBuysTheFirstAndThePriceRises) {
    prefs->writeInt(keys::BUY_COUNT, -5);
    open(BuyItemPopup::ITEM_SWAP);
    press("Buy");
    advance(PURCHASE_TIME);
    EXPECT_EQ(gold(), 400);
    // From -5 the count goes to 1, not to -4.
    EXPECT_EQ(buyCount(), 1);
    EXPECT_EQ(open(BuyItemPopup::ITEM_SWAP).buyText->text, "Buy 130");
}

TEST_F(BuyItemTest, AVideoGivesOneWithoutChargingOrRaisingThePrice) {
    setRewardedReady(true);
    const int32_t before = swaps();
    open(BuyItemPopup::ITEM_SWAP);
    press("Video");
    ASSERT_EQ(rewardedShows(), 1);
    payVideo();
    advance(PURCHASE_TIME);
    EXPECT_EQ(swaps(), before + 1);
    EXPECT_EQ(gold(), 500);
    EXPECT_EQ(buyCount(), 0);
    EXPECT_EQ(eventCount("booster_showvideo"), 1u);
    EXPECT_FALSE(popup);
}

TEST_F(BuyItemTest, ASecondRewardReportOfOneVideoGivesNothingMore) {
    setRewardedReady(true);
    const int32_t before = swaps();
    open(BuyItemPopup::ITEM_SWAP);
    press("Video");
    payVideo();
    payVideo();
    advance(PURCHASE_TIME);
    EXPECT_EQ(swaps(), before + 1);
    EXPECT_EQ(eventCount("booster_showvideo"), 1u);
}

TEST_F(BuyItemTest, AVideoNotReadyOrClosedEarlyGivesNothing) {
    const int32_t before = swaps();
    open(BuyItemPopup::ITEM_SWAP);
    press("Video");
    EXPECT_EQ(rewardedShows(), 0);
    setRewardedReady(true);
    press("Video");
    ASSERT_EQ(rewardedShows(), 1);
    cancelVideo();
    advance(PURCHASE_TIME);
    EXPECT_EQ(swaps(), before);
    // One video was shown, yet the event stays at zero: it counts paid rewards, not showings.
    EXPECT_EQ(eventCount("booster_showvideo"), 0u);
    EXPECT_TRUE(popup);
}

TEST_F(BuyItemTest, ABoosterPaidForArrivesWhenThePopupIsClosedMidFlight) {
    const int32_t before = swaps();
    open(BuyItemPopup::ITEM_SWAP);
    press("Buy");
    frames(2);
    press("Close");
    frames(1);
    EXPECT_FALSE(popup);
    // Closing cuts the flight short, so the booster is due now and not at the landing.
    EXPECT_EQ(swaps(), before + 1);
    EXPECT_EQ(savedSwaps(), before + 1);
    advance(PURCHASE_TIME);
    EXPECT_EQ(swaps(), before + 1) << "delivered once";
}

// Bought, then a video pressed before the icon lands: the popup closes under
// the video, and the booster it pays still arrives.
TEST_F(BuyItemTest, AVideoThatEndsAfterThePopupHasClosedStillGivesItsBooster) {
    const int32_t before = swaps();
    open(BuyItemPopup::ITEM_SWAP);
    setRewardedReady(true);
    press("Buy");
    press("Video");
    ASSERT_EQ(rewardedShows(), 1);
    advance(PURCHASE_TIME);
    ASSERT_FALSE(popup);
    EXPECT_EQ(swaps(), before + 1);
    payVideo();
    // The second report must add nothing even though the popup that asked for the video is gone.
    payVideo();
    frames(1);
    EXPECT_EQ(swaps(), before + 2);
    EXPECT_EQ(savedSwaps(), before + 2);
    EXPECT_EQ(eventCount("booster_showvideo"), 1u);
}

TEST_F(BuyItemTest, ABoosterWhoseIconNeverLandsIsDeliveredWhenItsFlightRunsOut) {
    const int32_t before = swaps();
    open(BuyItemPopup::ITEM_SWAP);
    press("Buy");
    const std::vector<GameObject*> flying = flyers();
    ASSERT_EQ(flying.size(), 1u);
    // With its chase switched off the icon cannot land, so only the time limit of the flight can
    // deliver.
    flying.front()->getComponent<ChaseComponent>()->setEnabled(false);
    // 0.9 s is short of the limit and 0.9 + 0.2 = 1.1 s is past it, which brackets it around 1 s.
    advance(0.9f);
    EXPECT_EQ(swaps(), before);
    advance(0.2f);
    EXPECT_EQ(swaps(), before + 1);
    EXPECT_EQ(savedSwaps(), before + 1);
    advance(PopupBuyItem::CLOSE_AFTER_LANDING);
    EXPECT_FALSE(popup);
}

}  // namespace
}  // namespace tess::flow_test
