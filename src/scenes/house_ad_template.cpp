/*
 * Builds the full-screen ad card, the bottom banner strip and the home screen's native card, with
 * their texts and icons left empty for the ad to fill. The first two share one HouseAdScreen,
 * which is handed pointers to the parts it changes; the native card hands its parts to a
 * NativeAdmob instead. Card and strip are separate children of an active root, so each can be
 * shown without the other. Sorting orders put the shade lowest, then the panel, then texts and
 * icons, then the close button.
 */
#include "scenes/house_ad_template.h"

#include "scenes/play_screen_template.h"
#include "scenes/ui_widgets.h"

namespace tess {
namespace {

using widgets::addChild;
using widgets::addImage;
using widgets::addText;

// Over the loading screen (40).
constexpr int32_t AD_LAYER = 45;
constexpr Vec2 CARD_SIZE{900, 1380};
constexpr Vec2 ICON_SIZE{380, 380};
constexpr Vec2 CLOSE_SIZE{120, 120};
// Low enough to pass under the play screen's booster buttons (bottom edge
// 70 units above the canvas's).
constexpr Vec2 STRIP_SIZE{1080, 70};
constexpr Vec2 STRIP_ICON_SIZE{56, 56};
constexpr Color SHADE{0, 0, 0, 0.85f};
// Brown on the cream panel, as on every popup.
constexpr Color CARD_TEXT = widgets::PANEL_TEXT_COLOR;

// Starts empty unless the caller sets the text afterwards, as the brand line does. Order 3 keeps
// it above the panel at order 1.
TextLabel& cardText(GameObject& card, const char* name, Vec3 position, float fontSize, Vec2 size) {
    TextLabel& text = addText(addChild(card, name, position), "", fontSize, size, AD_LAYER, 3);
    text.color = CARD_TEXT;
    return text;
}

void buildCard(GameObject& root, HouseAdScreen& screen) {
    GameObject& card = addChild(root, "Card", {});
    screen.card = &card;
    GameObject& shade = addChild(card, "Shade", {});
    // The shade and its collider use the same size, so the area that takes taps matches the area
    // that is darkened.
    addImage(shade, "popup_shade", widgets::SHADE_SIZE, AD_LAYER, 0).color = SHADE;
    // Takes every tap while the ad is up.
    shade.addComponent<BoxCollider>().size = widgets::SHADE_SIZE;

    GameObject& panel = addChild(card, "Panel", {0, 40, 0});
    addImage(panel, "popup_panel", CARD_SIZE, AD_LAYER, 1);
    cardText(panel, "Brand", {0, 580, 0}, 56, {560, 90}).text = "TESSALOO";
    // No sprite yet: the image is made only to fix its place, size and order, and the screen keeps
    // the pointer.
    screen.icon = &addImage(addChild(panel, "Icon", {0, 250, 0}), "", ICON_SIZE, AD_LAYER, 3);
    screen.title = &cardText(panel, "Title", {0, -30, 0}, 84, {780, 120});
    screen.body = &cardText(panel, "Body", {0, -170, 0}, 44, {780, 140});
    screen.countdown = &cardText(panel, "Countdown", {0, -480, 0}, 60, {600, 100});
    // The position is worked out from the panel's centre: 450 - 60 - 20 = 370 across and 690 - 60
    // - 20 = 610 up. This leaves 20 units between the button and the panel's top and right edges,
    // whatever the two sizes are changed to.
    widgets::addButton(panel,
                       {"Close",
                        {CARD_SIZE.x * 0.5f - CLOSE_SIZE.x * 0.5f - 20,
                         CARD_SIZE.y * 0.5f - CLOSE_SIZE.y * 0.5f - 20, 0},
                        "button_close",
                        CLOSE_SIZE,
                        "X",
                        AD_LAYER,
                        4,
                        true},
                       widgets::callOn(screen, &HouseAdScreen::clickClose));
    // Only the card is switched off, so the HouseAdScreen on the root stays active and can show it
    // again.
    card.setActive(false);
}

void buildBanner(GameObject& root, HouseAdScreen& screen) {
    // Half the canvas down and half the strip back up puts the strip's lower edge exactly on the
    // canvas's lower edge.
    GameObject& strip =
        addChild(root, "Banner", {0, -widgets::CANVAS_SIZE.y * 0.5f + STRIP_SIZE.y * 0.5f, 0});
    screen.bannerStrip = &strip;
    // Under the popups' shade (20): a popup hides it like the rest of the screen.
    constexpr int32_t STRIP_LAYER = 18;
    addImage(strip, "popup_panel", STRIP_SIZE, STRIP_LAYER, 0);
    screen.bannerIcon = &addImage(addChild(strip, "Icon", {-STRIP_SIZE.x * 0.5f + 60, 0, 0}), "",
                                  STRIP_ICON_SIZE, STRIP_LAYER, 1);
    // The text is 900 wide and centred at 40, so it runs from -410 to 490. The icon ends at -452,
    // which leaves 42 units between them.
    TextLabel& line = addText(addChild(strip, "Line", {40, 0, 0}), "", 38,
                              {STRIP_SIZE.x - 180, STRIP_SIZE.y - 14}, STRIP_LAYER, 1);
    line.color = CARD_TEXT;
    screen.bannerText = &line;
    strip.setActive(false);
}

constexpr Vec3 NATIVE_POSITION{0, -720, 0};
constexpr Vec2 NATIVE_SIZE{960, 240};
// On a phone 390 px wide the canvas is drawn at 0.36 px a unit: no card text
// below 36 units, about 13 px there, and the body gets two lines at that size.
constexpr float NATIVE_TEXT_SIZE = 36;
constexpr float NATIVE_TITLE_SIZE = 48;
constexpr float NATIVE_TEXT_X = 90;  // between the icon and the AdChoices logo
// Centred on x = 90 the text spans -230 to 410. The icon ends at -250 and the AdChoices logo
// starts at 426.5, so a wider text would soon run into one of them.
constexpr float NATIVE_TEXT_WIDTH = 640;

}  // namespace

// Puts the component on the card's root and its visible parts on a panel below. The sdk and id are
// moved in, so the component shares ownership of the sdk for as long as it lives.
NativeAdmob& buildNativeAdCard(GameObject& home, std::shared_ptr<AdmobSdk> sdk, std::string id) {
    constexpr int32_t layer = widgets::HOME_SORTING_LAYER;
    GameObject& root = addChild(home, "NativeAd", NATIVE_POSITION);
    NativeAdmob& native = root.addComponent<NativeAdmob>();
    native.sdk = std::move(sdk);
    native.id = std::move(id);
    GameObject& panel = addChild(root, "Panel", {});
    addImage(panel, "popup_panel", NATIVE_SIZE, layer, 1);
    // Returns the object and not its label, because the native ad's fields for title, body and
    // action take objects.
    const auto text = [&panel](const char* name, Vec3 at, float fontSize,
                               Vec2 size) -> GameObject& {
        GameObject& object = addChild(panel, name, at);
        addText(object, "", fontSize, size, layer, 3).color = CARD_TEXT;
        return object;
    };
    // The mark has a fixed text and is not handed to the native ad, so it stays "AD" whichever ad
    // is shown.
    GameObject& mark = text("Mark", {-410, 78, 0}, NATIVE_TEXT_SIZE, {64, 44});
    mark.getComponent<TextLabel>()->text = "AD";
    native.icon = &addChild(panel, "Icon", {-320, -18, 0});
    addImage(*native.icon.get(), "", {140, 140}, layer, 3);
    native.title =
        &text("Title", {NATIVE_TEXT_X, 70, 0}, NATIVE_TITLE_SIZE, {NATIVE_TEXT_WIDTH, 60});
    // A height of 88 holds two lines at size 36, which take at least 72.
    native.content =
        &text("Body", {NATIVE_TEXT_X, 4, 0}, NATIVE_TEXT_SIZE, {NATIVE_TEXT_WIDTH, 88});
    native.actionText =
        &text("Action", {NATIVE_TEXT_X, -76, 0}, NATIVE_TEXT_SIZE, {NATIVE_TEXT_WIDTH, 46});
    // 480 - 35 = 445, so the 37-unit logo ends 16.5 units inside the card's right edge.
    native.adChoice = &addChild(panel, "AdChoices", {NATIVE_SIZE.x * 0.5f - 35, 70, 0});
    addImage(*native.adChoice.get(), "", {37, 37}, layer, 3);
    return native;
}

// The root belongs to the scene itself and not to a screen or popup, so hiding one of those leaves
// the ads alone. It therefore needs its own scale from canvas to world units.
HouseAdScreen& buildHouseAdScreen(Scene& scene) {
    GameObject& root = scene.createObject("HouseAds");
    root.setLocalScale({CANVAS_TO_WORLD, CANVAS_TO_WORLD, 1});
    HouseAdScreen& screen = root.addComponent<HouseAdScreen>();
    buildCard(root, screen);
    buildBanner(root, screen);
    return screen;
}

}  // namespace tess
