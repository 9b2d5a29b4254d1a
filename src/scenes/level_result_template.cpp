/*
 * Builds the level result popup: one frame with three panels over each other, and a gold row
 * beside them. The builders create the objects under the root and store in PopupLevelComplete the
 * labels, images and buttons it will change later. Child names come from constants of
 * PopupLevelComplete and VictoryStars, which ties this tree to those classes. Only the summary
 * panel is left active, so a new popup begins with it; the victory and failed panels are switched
 * off once built.
 */
#include "scenes/level_result_template.h"

#include <array>
#include <string>

#include "engine/animator.h"
#include "engine/skeleton_animation.h"
#include "scenes/ui_widgets.h"
#include "ui/count_pulse.h"
#include "ui/popup_level_complete.h"
#include "ui/victory_stars.h"

namespace tess {
namespace {

using widgets::addChild;
using widgets::addPanelButton;
using widgets::callOn;

constexpr Vec2 PANEL{900, 1300};
constexpr int32_t LAYER = widgets::POPUP_SORTING_LAYER;
constexpr int32_t ORDER = widgets::PANEL_CONTENT_ORDER;
constexpr float ROW_FONT_SIZE = 56;
constexpr float BIG_FONT_SIZE = 84;
constexpr Vec2 ROW_TEXT_SIZE{320, 90};
constexpr Vec2 BANNER_SIZE{620, 130};
constexpr Vec2 CHEST_BAR_SIZE{600, 56};
constexpr Vec2 STAR_SIZE{170, 170};
// Banner motions: "intro" comes in once, "idle" breathes.
constexpr float INTRO_TIME = 0.6f;
constexpr float IDLE_TIME = 2.0f;
// The victory stars light this far apart, after a short wait.
constexpr float FIRST_STAR_AT = 0.3f;
constexpr float STAR_GAP = 0.35f;
constexpr float VICTORY_STATE_TIME = 1.5f;

// Text in the panel's colour, on the popup's layer. The defaults fit a row; larger texts pass
// their own size.
TextLabel& addLabel(GameObject& parent, std::string name, Vec3 position, std::string text,
                    float fontSize = ROW_FONT_SIZE, Vec2 size = ROW_TEXT_SIZE) {
    TextLabel& label = widgets::addText(addChild(parent, std::move(name), position),
                                        std::move(text), fontSize, size, LAYER, ORDER);
    label.color = widgets::PANEL_TEXT_COLOR;
    return label;
}

// A panel's animated banner: the "Skeleton" child playing "intro" then "idle".
void addBanner(GameObject& panel, const std::string& skeletonName) {
    // The child's name is the popup's constant, so the summary and the failed panel have their
    // banner under the same name.
    GameObject& object = addChild(panel, std::string(PopupLevelComplete::SKELETON), {0, 480, 0});
    SkeletonAnimation& skeleton = object.addComponent<SkeletonAnimation>();
    SkeletonData data;
    data.name = skeletonName;
    data.durations = {{"intro", INTRO_TIME}, {"idle", IDLE_TIME}};
    skeleton.setSkeletonData(std::move(data));
    skeleton.size = BANNER_SIZE;
    skeleton.sortingLayer = LAYER;
    skeleton.orderInLayer = ORDER;
}

// A name on the left and its value on the right; returns the value.
ComponentRef<TextLabel> addRow(GameObject& panel, std::string name, float y, std::string title) {
    // The texts are 320 wide and centred at -180 and 180, so the name ends at -20 and the value
    // starts at 20.
    GameObject& row = addChild(panel, std::move(name), {0, y, 0});
    addLabel(row, "Name", {-180, 0, 0}, std::move(title));
    return &addLabel(row, "Value", {180, 0, 0}, "");
}

void buildSummary(GameObject& root, PopupLevelComplete& popup) {
    GameObject& panel = addChild(root, std::string(PopupLevelComplete::COMPLETE), {});
    addBanner(panel, "result_complete");
    popup.levelText = addRow(panel, "LevelRow", 320, "LEVEL");
    popup.playingTimeText = addRow(panel, "TimeRow", 220, "TIME");
    popup.comboCountText = addRow(panel, "ComboRow", 120, "COMBO");

    GameObject& chest = addChild(panel, "Chest", {0, -330, 0});
    addLabel(chest, "Name", {0, 80, 0}, "CHEST");
    widgets::addImage(addChild(chest, "Back", {}), "star_bar_back", CHEST_BAR_SIZE, LAYER, ORDER);
    // Back and fill have the same size and place; the fill is drawn one order higher and its
    // fillAmount of 0 starts the bar empty. The count goes one order higher still, or the fill
    // would cover it.
    Image& fill = widgets::addImage(addChild(chest, "Fill", {}), "star_bar_fill", CHEST_BAR_SIZE,
                                    LAYER, ORDER + 1);
    fill.fillAmount = 0;
    popup.chestCollectProgress = &fill;
    popup.chestCollectText = &addLabel(chest, "Count", {}, "0/8");
    popup.chestCollectText->orderInLayer = ORDER + 2;
    popup.chestCollectText->color = Color{};  // on the dark bar
}

void buildReward(GameObject& root, PopupLevelComplete& popup) {
    // A child of the root rather than of a panel, so switching panels does not take the gold row
    // with it.
    GameObject& reward = addChild(root, std::string(PopupLevelComplete::REWARD), {0, -90, 0});
    GameObject& icon = addChild(reward, "Icon", {-100, 0, 0});
    widgets::addImage(icon, "gold_coin", {120, 120}, LAYER, ORDER);
    popup.goldImage = &icon;
    TextLabel& amount = addLabel(reward, "Amount", {90, 0, 0}, "+0", BIG_FONT_SIZE, {260, 120});
    // Added switched off, so the amount does not pulse until the component is enabled.
    amount.gameObject().addComponent<CountPulse>().setEnabled(false);
    popup.goldText = &amount;
}

AnimatorState victoryState(int stars) {
    AnimatorState state;
    state.duration = VICTORY_STATE_TIME;
    for (int star = 1; star <= stars; ++star) {
        state.events.emplace_back(FIRST_STAR_AT + STAR_GAP * static_cast<float>(star - 1),
                                  std::string(VictoryStars::EVENT_PREFIX) + std::to_string(star));
    }
    return state;
}

void buildVictory(GameObject& root, PopupLevelComplete& popup) {
    GameObject& panel = addChild(root, std::string(PopupLevelComplete::VICTORY), {});
    Animator& animator = panel.addComponent<Animator>();
    // One state for each star count, so the choice of state decides how many star events there
    // are.
    animator.states = {{std::string(PopupLevelComplete::VICTORY_3STAR), victoryState(3)},
                       {std::string(PopupLevelComplete::VICTORY_2STAR), victoryState(2)},
                       {std::string(PopupLevelComplete::VICTORY_1STAR), victoryState(1)}};
    panel.addComponent<VictoryStars>();
    addLabel(panel, "Title", {0, 500, 0}, "VICTORY!", BIG_FONT_SIZE, {700, 130});
    // The middle star stands 40 units above its neighbours.
    const std::array<Vec3, 3> places = {{{-210, 270, 0}, {0, 310, 0}, {210, 270, 0}}};
    for (size_t i = 0; i < places.size(); ++i) {
        // Slots are numbered from 1, like the events in victoryState, so the event and the slot
        // for a star end in the same number.
        GameObject& slot = addChild(
            panel, std::string(VictoryStars::STAR_PREFIX) + std::to_string(i + 1), places[i]);
        widgets::addImage(slot, "victory_star_empty", STAR_SIZE, LAYER, ORDER);
        GameObject& full = addChild(slot, std::string(VictoryStars::FULL), {});
        widgets::addImage(full, "victory_star", STAR_SIZE, LAYER, ORDER + 1);
        // The lit star lies over the empty one and starts hidden, so each slot first shows as
        // empty.
        full.setActive(false);
    }

    // The buttons share a parent of their own, switched off below, so they can stay hidden while
    // the panel itself is shown.
    GameObject& buttons = addChild(panel, std::string(PopupLevelComplete::BUTTONS), {});
    popup.buttonClaimX2 = &addPanelButton(buttons, "ClaimX2", {0, -300, 0}, "x2 GOLD",
                                          callOn(popup, &PopupLevelComplete::clickX2));
    // Calls the same method as Continue: claiming without doubling and going on are one action.
    popup.buttonJustClaim = &addPanelButton(buttons, "JustClaim", {0, -460, 0}, "CLAIM",
                                            callOn(popup, &PopupLevelComplete::clickContinue));
    // Placed midway between the two claim buttons, at -380 between -300 and -460.
    popup.buttonContinue = &addPanelButton(buttons, "Continue", {0, -380, 0}, "CONTINUE",
                                           callOn(popup, &PopupLevelComplete::clickContinue));
    buttons.setActive(false);
    panel.setActive(false);
}

// The note starts empty and is kept in the popup, which can then give the cause of the failure.
// Both buttons are bound here and need no field.
void buildFailed(GameObject& root, PopupLevelComplete& popup) {
    GameObject& panel = addChild(root, std::string(PopupLevelComplete::FAILED), {});
    addBanner(panel, "result_failed");
    popup.failedCauseText = &addLabel(panel, "Note", {0, 220, 0}, "", ROW_FONT_SIZE, {760, 90});
    addPanelButton(panel, "Replay", {0, -60, 0}, "REPLAY",
                   callOn(popup, &PopupLevelComplete::clickReplay));
    addPanelButton(panel, "Map", {0, -230, 0}, "MAP",
                   callOn(popup, &PopupLevelComplete::clickShowMap));
    panel.setActive(false);
}

}  // namespace

// The lambda captures nothing, so each call builds an independent popup. The component is added
// first because the builders bind its methods and fill its fields.
Template makeLevelResultTemplate() {
    return [](GameObject& root) {
        PopupLevelComplete& popup = root.addComponent<PopupLevelComplete>();
        widgets::addPopupFrame(root, "", PANEL);
        buildSummary(root, popup);
        buildReward(root, popup);
        buildVictory(root, popup);
        buildFailed(root, popup);
    };
}

}  // namespace tess
