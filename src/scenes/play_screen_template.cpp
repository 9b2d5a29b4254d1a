/*
 * Builds the play screen's display and the service objects around it in code. Small helpers create
 * a child, add a drawable on the display's layer and return it, and the section builders use them
 * to lay out the bars, the loss banner and the tutorial, storing references in the PlayUI
 * component as they go. Positions are in canvas units, which the roots scale down to world units.
 * Button callbacks reach PlayUI through a checked reference, not a raw one.
 */
#include "scenes/play_screen_template.h"

#include <array>
#include <functional>
#include <string>

#include "engine/button.h"
#include "engine/drawables.h"
#include "engine/game_object.h"
#include "ui/m_button.h"

namespace tess {
namespace {

constexpr float TOP_BAR_Y = 820;
constexpr float BOTTOM_BAR_Y = -800;
constexpr float STAR_BAR_HALF_WIDTH = 300;
constexpr float BOOSTER_SPACING = 240;
constexpr float BUTTON_SIZE = 180;

GameObject& addChild(Scene& scene, GameObject& parent, std::string name, Vec3 position) {
    GameObject& child = scene.createObject(std::move(name), &parent);
    child.setLocalPosition(position);
    return child;
}

// Puts every drawable made here on the HUD layer; a caller that needs another layer, as the gold
// bar does, overwrites it afterwards.
template <class T>
T& addDrawable(GameObject& object, Vec2 size) {
    T& drawable = object.addComponent<T>();
    drawable.sortingLayer = HUD_SORTING_LAYER;
    drawable.size = size;
    return drawable;
}

Image& addImage(GameObject& object, std::string sprite, Vec2 size) {
    Image& image = addDrawable<Image>(object, size);
    image.sprite = std::move(sprite);
    return image;
}

TextLabel& addText(GameObject& object, std::string text, float fontSize, Vec2 size) {
    TextLabel& label = addDrawable<TextLabel>(object, size);
    label.text = std::move(text);
    label.fontSize = fontSize;
    return label;
}

// A tappable element with the press animation and click sound of every button.
GameObject& addButton(Scene& scene, GameObject& parent, std::string name, Vec3 position,
                      std::string sprite, std::function<void()> onClick) {
    GameObject& object = addChild(scene, parent, std::move(name), position);
    addImage(object, std::move(sprite), {BUTTON_SIZE, BUTTON_SIZE});
    // The touch area is set apart from the image, so both must be changed together if a button is
    // resized.
    object.addComponent<BoxCollider>().size = {BUTTON_SIZE, BUTTON_SIZE};
    object.addComponent<Button>().addClickListener(std::move(onClick));
    object.addComponent<MButton>().scaleWhenTouch = true;
    return object;
}

void buildTopBar(Scene& scene, GameObject& root, PlayUI& ui) {
    GameObject& top = addChild(scene, root, std::string(PlayUI::TOP_BAR), {0, TOP_BAR_Y, 0});
    GameObject& time = addChild(scene, top, std::string(PlayUI::TIMER), {-380, 0, 0});
    addImage(time, "time_frame", {220, 90});
    ui.timeText = &addText(addChild(scene, time, "Text", {}), "00:00", 56, {200, 80});
    ui.levelName =
        &addText(addChild(scene, top, "LevelName", {0, 50, 0}), "Level 1", 60, {500, 80});

    GameObject& bar = addChild(scene, top, "StarBar", {60, -40, 0});
    addImage(bar, "star_bar_back", {2 * STAR_BAR_HALF_WIDTH, 40});
    ui.starProgress = &addImage(addChild(scene, bar, "Progress", {}), "star_bar_fill",
                                {2 * STAR_BAR_HALF_WIDTH, 40});
    // The bar starts empty although its image has the full width of 600; progress shows through
    // the fill amount, not through the size.
    ui.starProgress->fillAmount = 0;
    // Marks the bar's left end, at x = -300 from its centre.
    ui.starAnchorStart = &addChild(scene, bar, "AnchorStart", {-STAR_BAR_HALF_WIDTH, 0, 0});
    // The icons sit where a bar of three pairs' worth would light them.
    const std::array<float, 3> shares = {PlayUI::FIRST_MARK_SHARE, PlayUI::SECOND_MARK_SHARE, 1};
    for (size_t i = 0; i < shares.size(); ++i) {
        // Maps a share of the bar to a position along it: 0 gives -300, 0.5 gives 0 and 1 gives
        // 300, so the third star sits on the right end.
        const float x = -STAR_BAR_HALF_WIDTH + 2 * STAR_BAR_HALF_WIDTH * shares[i];
        GameObject& star = addChild(scene, bar, "Star" + std::to_string(i + 1), {x, 0, 0});
        addImage(star, "star_on", {70, 70});
        star.setActive(false);
        ui.starList[i] = &star;
    }
}

// One row of the booster table. The pointers to members name the PlayUI handler to call and the
// fields to fill, so a single loop can build every booster; a new one needs its row and a larger
// array size.
struct BoosterSlot {
    const char* name;
    const char* sprite;
    void (PlayUI::*click)();
    ObjectRef PlayUI::*button;
    ObjectRef PlayUI::*lock;
    ComponentRef<TextLabel> PlayUI::*count;
    ComponentRef<TextLabel> PlayUI::*lockCount;
};

// The count badge at a booster button's corner, drawn over the button.
TextLabel& addCountBadge(Scene& scene, GameObject& button) {
    GameObject& count = addChild(scene, button, "Count", {62, -62, 0});
    addImage(count, "count_badge", {76, 76}).orderInLayer = 1;
    TextLabel& countText = addText(count, "", PlayUI::COUNT_FONT_SIZE, {56, 56});
    countText.orderInLayer = 2;
    return countText;
}

void buildBottomBar(Scene& scene, GameObject& root, PlayUI& ui) {
    GameObject& bottom = addChild(scene, root, "BottomButton", {0, BOTTOM_BAR_Y, 0});
    ui.bottomButton = &bottom;
    const std::array<BoosterSlot, 4> slots = {{
        {"Change", "booster_change", &PlayUI::clickChangeTheme, &PlayUI::changeButton,
         &PlayUI::changeLock, &PlayUI::changeCountText, &PlayUI::changeLockCountText},
        {"Search", "booster_search", &PlayUI::clickSuggest, &PlayUI::searchButton,
         &PlayUI::searchLock, &PlayUI::searchCountText, &PlayUI::searchLockCountText},
        {"Swap", "booster_swap", &PlayUI::clickSwap, &PlayUI::swapButton, &PlayUI::swapLock,
         &PlayUI::swapCountText, &PlayUI::swapLockCountText},
        {"Defuse", "booster_defuse", &PlayUI::clickDefuseBomb, &PlayUI::defuseButton,
         &PlayUI::defuseLock, &PlayUI::defuseCountText, &PlayUI::defuseLockCountText},
    }};
    // The click callbacks outlive this function, so they hold this reference and ask it for the
    // component at each click; a null result makes the click do nothing.
    const ComponentRef<PlayUI> target(&ui);
    for (size_t i = 0; i < slots.size(); ++i) {
        const BoosterSlot& slot = slots[i];
        // Centres the four slots on the bar: i = 0 to 3 gives x = -360, -120, 120 and 360. The 1.5
        // is half of the slot count less one and has to follow a change in that count.
        const Vec3 position{(static_cast<float>(i) - 1.5f) * BOOSTER_SPACING, 0, 0};
        // Copied out of the table so that the callback does not refer to the local array, which is
        // gone by the time of a click.
        const auto click = slot.click;
        GameObject& button =
            addButton(scene, bottom, slot.name, position, slot.sprite, [target, click] {
                if (PlayUI* live = target.get()) (live->*click)();
            });
        ui.*slot.count = &addCountBadge(scene, button);
        // The lock is a sibling of the button at the same place, not its child, so either can be
        // shown while the other is hidden.
        GameObject& lock = addChild(scene, bottom, std::string(slot.name) + "Lock", position);
        addImage(lock, "booster_locked", {BUTTON_SIZE, BUTTON_SIZE});
        TextLabel& lockCount = addCountBadge(scene, lock);
        // The label shares its object with the badge image, so this hides both and leaves the lock
        // picture visible.
        lockCount.gameObject().setActive(false);
        ui.*slot.lockCount = &lockCount;
        ui.*slot.button = &button;
        ui.*slot.lock = &lock;
    }
}

// Over the middle of the board, where the player's eyes are when it happens.
void buildLossBanner(Scene& scene, GameObject& root, PlayUI& ui) {
    GameObject& banner = addChild(scene, root, "LossBanner", {0, 0, 0});
    // Orders 5 and 6 keep the banner and its text above the count badges, which use 1 and 2 on the
    // same layer.
    addImage(banner, "notice_toast", {900, 220}).orderInLayer = 5;
    TextLabel& text = addText(addChild(scene, banner, "Text", {}), "", 84, {820, 140});
    text.orderInLayer = 6;
    ui.lossBanner = &banner;
    ui.lossBannerText = &text;
    banner.setActive(false);
}

void buildTutorial(Scene& scene, GameObject& root, PlayUI& ui) {
    GameObject& tutorial = addChild(scene, root, "Tutorial", {});
    ui.tutorial = &tutorial;
    // Both hints have the same position and box, so they would overlap if shown together.
    addText(addChild(scene, tutorial, std::string(PlayUI::FIRST_TUTORIAL_TEXT), {0, 600, 0}),
            "Tap two equal animals that a path can join", 48, {900, 160});
    addText(addChild(scene, tutorial, std::string(PlayUI::SECOND_TUTORIAL_TEXT), {0, 600, 0}),
            "The path may turn at most twice", 48, {900, 160});
    const ComponentRef<PlayUI> target(&ui);
    // As a child of the tutorial object, the skip button appears and disappears with it.
    addButton(scene, tutorial, "Skip", {380, 820, 0}, "button_skip", [target] {
        if (PlayUI* live = target.get()) live->clickSkipTutorial();
    });
    tutorial.setActive(false);
}

}  // namespace

PlayUI& buildPlayUI(Scene& scene) {
    GameObject& root = scene.createObject("PlayUI");
    // One scale on the root converts the whole tree: the 1080 wide canvas becomes 10.8 world
    // units.
    root.setLocalScale({CANVAS_TO_WORLD, CANVAS_TO_WORLD, 1});
    PlayUI& ui = root.addComponent<PlayUI>();
    // Works out to a half height of 960 canvas units, the same as 9.6 world units, and a width to
    // height ratio of 1080 / 1920 = 0.5625.
    ui.screenShape = {CANVAS_HALF_HEIGHT, CANVAS_HALF_HEIGHT * CANVAS_TO_WORLD,
                      CANVAS_WIDTH / (2 * CANVAS_HALF_HEIGHT)};
    buildTopBar(scene, root, ui);
    buildBottomBar(scene, root, ui);
    buildLossBanner(scene, root, ui);
    buildTutorial(scene, root, ui);
    // Called last, when the builders above have set the component's labels, buttons and locks.
    ui.updateBottomCount();
    return ui;
}

PlayServices buildPlayServices(Scene& scene, std::shared_ptr<AnalyticsSink> sink) {
    PlayServices built;
    GameObject& native = scene.createObject("NativeManager");
    built.nativeManager = &native.addComponent<NativeManager>();
    // The sink is moved on, so the parameter must not be used after this line.
    built.nativeManager->setSink(std::move(sink));

    GameObject& analytics = scene.createObject("AnalyticManager");
    built.analyticManager = &analytics.addComponent<AnalyticManager>();
    // The native manager has to exist by now, since the analytics component is linked straight to
    // it.
    built.analyticManager->nativeManager = built.nativeManager;
    built.gameAnalytic = &scene.createObject("GameAnalytic").addComponent<GameAnalytic>();

    GameObject& popups = scene.createObject("PopupManager");
    // The popup tree has its own root and so needs the same scale as the display; without it,
    // popups laid out in canvas units would be a hundred times too large.
    popups.setLocalScale({CANVAS_TO_WORLD, CANVAS_TO_WORLD, 1});
    built.popupManager = &popups.addComponent<PopupManager>();
    scene.createObject(std::string(PopupManager::POPUPS), &popups);
    GameObject& gold = addChild(scene, popups, std::string(PopupManager::GOLD), {0, 900, 0});
    GameObject& goldBar = addChild(scene, gold, "GoldBar", {});
    Image& barImage = addImage(goldBar, "gold_bar", {360, 90});
    // Replaces the HUD layer set by the helper, 10, with 30, so the gold bar is drawn over popups;
    // the amount below needs the same change or it would stay behind.
    barImage.sortingLayer = GOLD_BAR_SORTING_LAYER;
    TextLabel& amount = addText(addChild(scene, goldBar, "Amount", {40, 0, 0}), "0", 48, {240, 80});
    amount.sortingLayer = GOLD_BAR_SORTING_LAYER;
    built.popupManager->goldBar = &goldBar;
    return built;
}

}  // namespace tess
