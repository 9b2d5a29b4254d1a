// The native ad component over an AdMob SDK the test answers by hand: which
// objects it fills, which icon it picks, when it reloads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/native_admob.h"
#include "ads_rig.h"
#include "engine/game_object.h"

namespace tess {
namespace {

using ads_test::AdsRig;

// What a filled ad hands to the component. By default it has its three texts and no picture at
// all; an empty entry in images is an image listed without a texture, which the icon choice has to
// pass over.
struct NativeParts {
    std::string headline = "Frost Bay";
    std::string body = "Penguins and ice.";
    std::string action = "PLAY";
    std::optional<AdTexture> icon;
    std::vector<std::optional<AdTexture>> images;
    std::optional<AdTexture> logo;
};

// Answers from its own copy of the parts and accepts each registration, so what the card shows
// depends on the parts alone.
class HandNativeAd final : public AdmobNativeAd {
  public:
    explicit HandNativeAd(NativeParts parts) : parts_(std::move(parts)) {}
    std::string headline() const override { return parts_.headline; }
    std::string body() const override { return parts_.body; }
    std::string callToAction() const override { return parts_.action; }
    std::optional<AdTexture> iconTexture() const override { return parts_.icon; }
    std::vector<std::optional<AdTexture>> imageTextures() const override { return parts_.images; }
    std::optional<AdTexture> adChoicesLogoTexture() const override { return parts_.logo; }
    bool registerAdChoicesLogo(const GameObject&) override { return true; }
    bool registerHeadline(const GameObject&) override { return true; }
    bool registerBody(const GameObject&) override { return true; }
    bool registerIconImage(const GameObject&) override { return true; }
    bool registerCallToAction(const GameObject&) override { return true; }

  private:
    NativeParts parts_;
};

// Only native loads; each waits for the test's answer.
class HandAnsweredAdmob final : public AdmobSdk {
  public:
    // One native request held open: its game time, for measuring reload gaps, and the two
    // callbacks, of which the test runs one.
    struct Load {
        double at;
        std::function<void(std::unique_ptr<AdmobNativeAd>)> loaded;
        std::function<void(const AdError&)> failed;
    };
    // Not owned, and read by loadNative for the time, so it must be set before the component can
    // ask for an ad.
    const Scene* scene = nullptr;
    // Requests stay here after their answer, so the size counts the requests made, and fill and
    // fail answer the newest.
    std::vector<Load> loads;

    void initialize() override {}
    void load(AdmobFormat, const std::string&, const AdRequest&, AdmobLoadCompletion) override {}
    std::unique_ptr<AdmobBannerView> createBannerView(const std::string&, bool) override {
        return nullptr;
    }
    void loadNative(const std::string&, const AdRequest&,
                    std::function<void(std::unique_ptr<AdmobNativeAd>)> onLoaded,
                    std::function<void(const AdError&)> onFailedToLoad) override {
        loads.push_back({scene->time(), std::move(onLoaded), std::move(onFailedToLoad)});
    }
    void fill(NativeParts parts) { loads.back().loaded(std::make_unique<HandNativeAd>(parts)); }
    void fail() { loads.back().failed({3, "No fill."}); }
};

class NativeAdTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.launch();
        // The launch creates the scene, so the pointer can be taken only after it; a further
        // launch would leave it dangling.
        sdk->scene = rig.scene.get();
    }
    // The component with its panel and parts, started by the next frame.
    NativeAdmob& build(const std::string& id) {
        GameObject& root = rig.scene->createObject("NativeAd");
        native = &root.addComponent<NativeAdmob>();
        native->sdk = sdk;
        native->id = id;
        // The parts hang below the panel and the component sits on the root above it, so hiding
        // the panel hides the card without deactivating the component's own object.
        panel = &rig.scene->createObject("Panel", &root);
        const auto part = [this](const char* name) -> GameObject& {
            return rig.scene->createObject(name, panel);
        };
        native->title = &part("Title");
        native->title->addComponent<TextLabel>();
        native->content = &part("Body");
        native->content->addComponent<TextLabel>();
        native->actionText = &part("Action");
        native->actionText->addComponent<TextLabel>();
        native->icon = &part("Icon");
        // A known picture to start from, so a test can tell an icon left alone from a replaced
        // one.
        native->icon->addComponent<Image>().sprite = "icon_before";
        native->adChoice = &part("AdChoices");
        native->adChoice->addComponent<Image>();
        // The fields are set before this step because it starts the component. A second build
        // points native and panel at the newer one.
        rig.step();
        return *native;
    }
    std::string text(const ObjectRef& object) const {
        return object->getComponent<TextLabel>()->text;
    }
    const Image& image(const ObjectRef& object) const { return *object->getComponent<Image>(); }

    AdsRig rig;
    std::shared_ptr<HandAnsweredAdmob> sdk = std::make_shared<HandAnsweredAdmob>();
    NativeAdmob* native = nullptr;
    GameObject* panel = nullptr;
};

const std::string UNIT = "ca-app-pub-1234567890123456/1000000005";

TEST_F(NativeAdTest, TheFirstAdFillsTheCardAndShowsItAndALogolessOneHidesTheLogo) {
    build(UNIT);
    EXPECT_TRUE(sdk->loads.empty()) << "not before the ad set-up";
    rig.setUpAll(AdsManager::ADS_ADMOB);
    // Finishing the set-up asks for the ad at once, without a frame in between.
    ASSERT_EQ(sdk->loads.size(), 1u);
    EXPECT_FALSE(panel->activeSelf()) << "hidden until an ad arrives";

    NativeParts parts;
    parts.icon = AdTexture{"icon_a", 512, 512};
    sdk->fill(parts);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(text(native->title), "Frost Bay");
    EXPECT_EQ(text(native->content), "Penguins and ice.");
    EXPECT_EQ(text(native->actionText), "PLAY");
    EXPECT_EQ(image(native->icon).sprite, "icon_a");
    EXPECT_EQ(image(native->icon).size.x, NativeAdmob::ICON_SIZE);
    EXPECT_FALSE(native->adChoice->activeSelf());

    // The next ad, 30 s later, has a logo and no icon but two images.
    rig.runUntil(rig.scene->time() + NativeAdmob::RELOAD_INTERVAL + 0.1);
    ASSERT_EQ(sdk->loads.size(), 2u);
    // A tolerance of 0.05 s allows for three frames around the interval.
    EXPECT_NEAR(sdk->loads[1].at - sdk->loads[0].at, NativeAdmob::RELOAD_INTERVAL, 0.05);
    parts.icon.reset();
    // With no icon, the first image that has a texture is used: the empty entry is skipped and
    // image_1 wins over image_2.
    parts.images = {std::nullopt, AdTexture{"image_1", 300, 200}, AdTexture{"image_2", 300, 200}};
    parts.logo = AdTexture{"choices", 64, 64};
    sdk->fill(parts);
    EXPECT_TRUE(native->adChoice->activeSelf());
    EXPECT_EQ(image(native->adChoice).size.x, NativeAdmob::AD_CHOICES_SIZE);
    EXPECT_EQ(image(native->icon).sprite, "image_1");
}

TEST(NativeAdTextures, AResizedTextureKeepsItsPictureAtTheNewSize) {
    const AdTexture wide{"image_1", 1200, 628};
    const AdTexture resized = Resize(wide, 140, 140);
    EXPECT_EQ(resized.sprite, "image_1");
    EXPECT_EQ(resized.width, 140);
    EXPECT_EQ(resized.height, 140);
    EXPECT_EQ(wide.width, 1200) << "the source is left as it was";
    // No texture of no pixels.
    const AdTexture tiny = Resize(wide, 0, -3);
    // Each side is raised to at least 1 by itself: 0 and -3 both become 1.
    EXPECT_EQ(tiny.width, 1);
    EXPECT_EQ(tiny.height, 1);

    // 64 by 48 becomes a 37 by 37 square, with its pivot in the middle at 0.5, 0.5.
    const AdSprite logo = texture2Sprite(AdTexture{"choices", 64, 48}, 37, 37);
    EXPECT_EQ(logo.texture.width, 37);
    EXPECT_EQ(logo.texture.height, 37);
    EXPECT_EQ(logo.pivot.x, 0.5f);
    EXPECT_EQ(logo.pivot.y, 0.5f);
}

TEST_F(NativeAdTest, AWideImageUsedAsIconIsShownSquareAtTheIconSize) {
    build(UNIT);
    rig.setUpAll(AdsManager::ADS_ADMOB);
    NativeParts parts;
    // Nearly twice as wide as high, so a size that kept the proportions would fail the check on
    // one side.
    parts.images = {AdTexture{"image_1", 1200, 628}};
    sdk->fill(parts);
    EXPECT_EQ(image(native->icon).sprite, "image_1");
    EXPECT_EQ(image(native->icon).size.x, NativeAdmob::ICON_SIZE);
    EXPECT_EQ(image(native->icon).size.y, NativeAdmob::ICON_SIZE);
}

TEST_F(NativeAdTest, AnAdWithNeitherIconNorImageKeepsTheIconAsItWas) {
    build(UNIT);
    rig.setUpAll(AdsManager::ADS_ADMOB);
    sdk->fill({});
    EXPECT_EQ(image(native->icon).sprite, "icon_before");
}

TEST_F(NativeAdTest, AFailureTenSecondsAfterASuccessLeavesTwoReloadsPending) {
    build(UNIT);
    rig.setUpAll(AdsManager::ADS_ADMOB);
    sdk->fill({});
    const double loadedAt = rig.scene->time();
    rig.runUntil(loadedAt + 10);
    // This extra request fails at 10 s and books its own reload for 40 s, while the one booked by
    // the success stays due at 30 s. That makes four loads by 41 s: the first, this one, and one
    // for each reload. The load at 30 s is left unanswered, so it books nothing more.
    native->requestAds();
    sdk->fail();
    EXPECT_TRUE(panel->activeSelf()) << "the last ad stays";
    rig.runUntil(loadedAt + 41);
    ASSERT_EQ(sdk->loads.size(), 4u);
    EXPECT_NEAR(sdk->loads[2].at - loadedAt, 30, 0.05);
    EXPECT_NEAR(sdk->loads[3].at - loadedAt, 40, 0.05);
}

TEST_F(NativeAdTest, WithoutAWellFormedUnitItNeverLoads) {
    std::vector<const GameObject*> panels;
    for (const std::string id : {"", "ca-app-pub-1/2"}) {
        build(id);
        // build points panel at the newest card, so each one is kept here to be checked after the
        // loop.
        panels.push_back(panel);
    }
    rig.setUpAll(AdsManager::ADS_ADMOB);
    rig.frames(120);
    EXPECT_TRUE(sdk->loads.empty());
    for (const GameObject* card : panels) EXPECT_FALSE(card->activeSelf());
}

// A refused consent leaves every format without a network; remote
// configuration may choose only other networks, or never come: no AdMob set-up,
// no native ad.
struct NoAdmobCase {
    const char* name;
    // An empty value differs from NO_NETWORK: with NO_NETWORK the set-up still runs to its end,
    // but picks no network for any format.
    std::optional<int32_t> network;  // none: the set-up never runs
};

class NativeAdWithoutAdmob : public NativeAdTest,
                             public ::testing::WithParamInterface<NoAdmobCase> {};

TEST_P(NativeAdWithoutAdmob, NothingIsLoadedOrShown) {
    build(UNIT);
    if (GetParam().network) rig.setUpAll(*GetParam().network);
    // 120 frames are two seconds, time enough for an unwanted load at start or set-up to appear in
    // the list.
    rig.frames(120);
    EXPECT_TRUE(sdk->loads.empty());
    EXPECT_FALSE(panel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(SetUps, NativeAdWithoutAdmob,
                         ::testing::Values(NoAdmobCase{"ConsentRefused", AdsManager::NO_NETWORK},
                                           NoAdmobCase{"OtherNetworks", AdsManager::ADS_MAX},
                                           NoAdmobCase{"NeverSetUp", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tess
