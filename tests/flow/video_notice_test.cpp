// A video button that cannot play says why, over the popup it sits on, and
// pays nothing; the settings' privacy choices change the consent answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "audio/sound_names.h"
#include "economy/home_manager.h"
#include "game/board/board.h"
#include "reward_rig.h"
#include "services/local_services.h"
#include "ui/consent_popup.h"
#include "ui/video_notice.h"

namespace tess::flow_test {
namespace {

struct VideoButton {
    const char* name;
    std::function<void(GameScene&)> open;
    const char* button;  // under the popup's root
};

const std::vector<VideoButton>& everyVideoButton() {
    static const std::vector<VideoButton> buttons = {
        {"free gold", [](GameScene& g) { g.services.popupManager->showFreeGold(); }, "Panel/Video"},
        {"unlimited time", [](GameScene& g) { g.services.popupManager->showUnlimitedTime(); },
         "Panel/Video"},
        {"booster purchase", [](GameScene& g) { g.services.popupManager->showBuyItem(2); },
         "Panel/Video"},
        {"daily x2", [](GameScene& g) { g.services.popupManager->showDailyReward(3); },
         "Panel/ClaimX2"},
        {"chest x2",
         [](GameScene& g) { g.services.popupManager->showChestOpen(1, 2, 1, 2, [] {}); },
         "Panel/Double"},
        {"spin",
         [](GameScene& g) {
             g.homeManager->onFreeSpin();  // the free one is used: the video button shows
             g.services.popupManager->showSpin();
         },
         "Panel/PlayAds"},
        {"level result x2",
         [](GameScene& g) {
             // A level past the ones whose x2 asks for a confirmation first.
             BoardJson level = *g.board->loadLevel(1);
             level.index = 12;
             g.services.popupManager->showLevelComplete(level, 3, 1000, 7, 75);
         },
         "Victory/Buttons/ClaimX2"},
    };
    return buttons;
}

class VideoNoticeFlow : public RewardFlowTest {
  protected:
    // Past every popup's opening and the level result's summary and buttons.
    static constexpr float OPENED_SECONDS = 8;

    VideoNotice& notice() const {
        return *child(game.services.popupManager->gameObject(), "VideoNotice")
                    .getComponent<VideoNotice>();
    }
    std::string noticeText() const { return notice().text->text; }

    // Opens the popup, waits out its opening, presses the video button and
    // checks the notice, the unchanged popup, the gold and the sounds.
    void pressExpectingNotice(
        const VideoButton& video, std::string_view expected,
        const std::function<void()>& beforePress = [] {}) {
        SCOPED_TRACE(video.name);
        video.open(game);
        advance(OPENED_SECONDS);
        beforePress();
        Popup& popup = *openPopups().back();
        GameObject& button = child(popup.gameObject(), video.button);
        ASSERT_TRUE(button.activeInHierarchy()) << "the video button is not offered";
        const int32_t goldBefore = gold();
        const size_t soundsBefore = audio->clipNames().size();
        tap(button);
        EXPECT_TRUE(notice().isShowing());
        EXPECT_EQ(noticeText(), expected);
        advance(1.5f);
        EXPECT_TRUE(notice().isShowing()) << "gone before a player could read it";
        advance(1.0f);
        EXPECT_FALSE(notice().isShowing()) << "still up after its moment";
        const std::vector<std::string> clips = audio->clipNames();
        for (size_t i = soundsBefore; i < clips.size(); ++i) {
            EXPECT_EQ(clips[i], sound::BUTTON) << "a sound other than the press";
        }
        EXPECT_EQ(gold(), goldBefore);
        ASSERT_FALSE(openPopups().empty());
        EXPECT_EQ(openPopups().back(), &popup) << "the popup did not stay as it was";
    }
};

// The player said no to ads on the consent form: no network was set up, and
// every video button says that videos are off.
TEST_F(VideoNoticeFlow, AfterRefusedConsentEveryVideoButtonSaysVideosAreOff) {
    houseAds = HouseAdSettings{};
    consentAnswer = false;
    prefs->writeInt(keys::CURRENT_GOLD, 500);
    for (const VideoButton& video : everyVideoButton()) {
        launchHome();
        advance(3.0f);  // the start-up chain has run
        ASSERT_FALSE(game.adsManager->hasBanner());
        if (std::string_view(video.name) == "level result x2") {
            // Offered only while a video is ready; with ads off it never is.
            video.open(game);
            advance(OPENED_SECONDS);
            const GameObject& result = openPopups().back()->gameObject();
            ASSERT_TRUE(child(result, "Victory/Buttons/Continue").activeInHierarchy());
            EXPECT_FALSE(child(result, video.button).activeSelf());
            continue;
        }
        pressExpectingNotice(video, VideoNotice::ADS_REFUSED_TEXT);
    }
}

// Ads allowed, but no video is loaded: the notice asks to try again, on the
// level result's x2 too, whose video went between the popup's opening and the press.
TEST_F(VideoNoticeFlow, WithoutAReadyVideoEveryVideoButtonAsksToTryAgain) {
    prefs->writeInt(keys::CURRENT_GOLD, 500);
    for (const VideoButton& video : everyVideoButton()) {
        launchHome();
        addAds();
        setRewardedReady(true);
        pressExpectingNotice(video, VideoNotice::NO_VIDEO_TEXT,
                             [this] { setRewardedReady(false); });
        EXPECT_EQ(rewardedShows(), 0);
    }
}

class PrivacyChoices : public GameFlowTest {
  protected:
    PrivacyChoices() { houseAds = HouseAdSettings{}; }

    void answerOnTheForm(std::string_view button) {
        tap("Setting");
        ASSERT_EQ(openPopups().size(), 1u) << "the settings did not open";
        tapOnPopup(*openPopups().back(), "Privacy");
        frames(1);  // the form opens on the frame after the press
        ASSERT_EQ(openPopups().size(), 2u) << "the consent form did not open over the settings";
        ASSERT_NE(dynamic_cast<ConsentPopup*>(openPopups().back()), nullptr);
        tapOnPopup(*openPopups().back(), button);
        advance(1.0f);
    }
    // A returning player's launch may open with an app-open ad.
    void launchPastAppOpenAd() {
        launchHome();
        advance(6.0f);  // the chain has run and the launch's app-open wait is over
        if (game.houseAdScreen->showing()) {
            tap(child(game.houseAdScreen->gameObject(), "Card/Panel/Close"));
        }
        ASSERT_FALSE(game.houseAdScreen->showing());
    }
    int32_t savedAnswer() const {
        return prefs->readInt(keys::CONSENT_STATUS, keys::CONSENT_STATUS_DEFAULT);
    }
};

// A player who refused on an earlier launch: no network this run until the
// privacy choices allow ads; then the chain sets the networks up at once.
TEST_F(PrivacyChoices, AllowingAfterARefusalSetsTheNetworksUp) {
    prefs->writeInt(keys::CONSENT_STATUS, LocalConsentPlatform::STATUS_REFUSED);
    prefs->writeInt(keys::CONSENT_POLICY, LocalConsentPlatform::POLICY_VERSION);
    consentAnswer = std::nullopt;  // the form's popup asks
    launchHome();
    advance(6.0f);  // the chain has run and the launch's app-open wait is over
    ASSERT_TRUE(openPopups().empty()) << "the form asked again at start-up";
    ASSERT_FALSE(game.adsManager->hasBanner());
    ASSERT_FALSE(game.adsManager->hasRewardedVideo());

    answerOnTheForm("Allow");
    EXPECT_EQ(savedAnswer(), LocalConsentPlatform::STATUS_ALLOWED);
    advance(2.0f);  // the house network answers its first requests
    EXPECT_TRUE(game.adsManager->hasBanner());
    EXPECT_TRUE(game.adsManager->hasRewardedVideo());
    EXPECT_FALSE(game.adsManager->adsRefused);
}

// A refusal keeps this run's networks and holds from the next launch on,
// whose video buttons then say that videos are off.
TEST_F(PrivacyChoices, RefusingTakesEffectFromTheNextLaunch) {
    launchPastAppOpenAd();
    ASSERT_TRUE(game.adsManager->hasBanner());
    consentAnswer = std::nullopt;
    launchPastAppOpenAd();
    ASSERT_TRUE(game.adsManager->hasBanner());
    ASSERT_TRUE(openPopups().empty());

    answerOnTheForm("Refuse");
    EXPECT_EQ(savedAnswer(), LocalConsentPlatform::STATUS_REFUSED);
    EXPECT_TRUE(game.adsManager->hasBanner()) << "this run's networks stay";

    launchPastAppOpenAd();
    EXPECT_FALSE(game.adsManager->hasBanner());
    EXPECT_FALSE(game.adsManager->hasRewardedVideo());
    EXPECT_TRUE(game.adsManager->adsRefused);
}

}  // namespace
}  // namespace tess::flow_test
