/*
 * Drives two home-screen offers by tapping: one pays a saved charge for a rewarded video, the
 * other has a panel whose one button is Close. The fixture seeds the charge count, launches home
 * and then attaches the scripted ad network. Each video test opens the offer, presses its button,
 * plays the network's verdict by hand and runs frames before it looks at the popup, the saved
 * count and the analytics events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "reward_rig.h"
#include "ui/play_ui.h"
#include "ui/popup_noads.h"
#include "ui/popup_unlimited_time.h"

namespace tess::flow_test {
namespace {

class PlainOffers : public RewardFlowTest {
  protected:
    void SetUp() override {
        // Written before the launch, so the scene starts with two charges. addAds() takes the ad
        // manager from the launched scene and therefore comes last.
        prefs->writeInt(keys::CURRENT_UNLIMIT_TIME, 2);
        launchHome();
        addAds();
    }
    PopupUnlimitedTime& open() {
        tap("UnlimitedTime");
        // The ComponentRef outlives the popup and turns false once it is gone; the plain reference
        // returned here must not be used after that.
        offer = &onlyPopup<PopupUnlimitedTime>();
        return *offer.get();
    }
    // The fallback of -1 tells a missing key from a saved zero.
    int32_t savedCharges() const { return prefs->readInt(keys::CURRENT_UNLIMIT_TIME, -1); }

    ComponentRef<PopupUnlimitedTime> offer;
};

TEST_F(PlainOffers, EachWatchedVideoAddsOneSavedChargeAndClosesTheOffer) {
    // The count goes 2, 3, 4 and ends at 5: three videos, hence three of each event below.
    for (int32_t owned = 2; owned < 5; ++owned) {
        const PopupUnlimitedTime& shown = open();
        EXPECT_EQ(shown.ownedText->text, "You have " + std::to_string(owned));
        setRewardedReady(true);
        tapOnPopup(shown, "Video");
        payVideo();
        payVideo();  // one video, one charge
        frames(1);
        EXPECT_FALSE(offer);
        EXPECT_EQ(game.playUi->currentUnlimitTime(), owned + 1);
        EXPECT_EQ(savedCharges(), owned + 1);
    }
    EXPECT_EQ(eventCount("unlimittime_showpopup"), 3u);
    EXPECT_EQ(eventCount("unlimittime_playvideo"), 3u);
}

TEST_F(PlainOffers, AVideoNotReadyOrClosedEarlyAddsNothingAndTheOfferStays) {
    const PopupUnlimitedTime& shown = open();
    // No video is ready yet, so this press must not reach the network.
    tapOnPopup(shown, "Video");
    EXPECT_EQ(rewardedShows(), 0);
    setRewardedReady(true);
    tapOnPopup(shown, "Video");
    cancelVideo();
    frames(2);
    EXPECT_TRUE(offer);
    EXPECT_EQ(savedCharges(), 2);
    // A video was shown and cancelled, yet the count stays 0: the event stands for a paid video,
    // not for a started one.
    EXPECT_EQ(eventCount("unlimittime_playvideo"), 0u);
    tapOnPopup(shown, "Close");
    frames(1);
    EXPECT_TRUE(openPopups().empty());
    EXPECT_TRUE(onHome());
}

TEST_F(PlainOffers, TheNoAdsOfferHasNoPurchaseButtonOnTheDesktopAndCloses) {
    tap("Noads");
    const PopupNoads& noads = onlyPopup<PopupNoads>();
    std::vector<std::string> buttons;
    for (const auto& item : child(noads.gameObject(), "Panel").children()) {
        if (item->getComponent<Button>()) buttons.push_back(item->name());
    }
    EXPECT_EQ(buttons, std::vector<std::string>{"Close"});
    // The same words in a window and in a phone's browser.
    std::string words;
    // The space after each label keeps the end of one from running into the next and hiding or
    // forming a searched word.
    for (const auto& item : child(noads.gameObject(), "Panel").children()) {
        if (const TextLabel* label = item->getComponent<TextLabel>()) words += label->text + " ";
    }
    EXPECT_NE(words.find("phone app"), std::string::npos) << words;
    for (const char* place : {"computer", "desktop", "browser", "this phone", "window"}) {
        EXPECT_EQ(words.find(place), std::string::npos) << place << " in: " << words;
    }
    tapOnPopup(noads, "Close");
    frames(1);
    EXPECT_TRUE(openPopups().empty());
    EXPECT_TRUE(onHome());
}

}  // namespace
}  // namespace tess::flow_test
