/*
 * Builds the level map as a scroll view over a content whose height follows from the stage table.
 * buildContent walks the stages from the bottom up with one running height, placing each title,
 * its levels, the dots between them and the ground behind; what it returns becomes the view's
 * content height. The anchor lives inside the content and scrolls with it, while the header and
 * the scroller hang on the root and stay in place. Drawing order comes from the order constants,
 * not from the order of creation.
 */
#include "scenes/map_template.h"

#include <array>
#include <cmath>
#include <string>

#include "anim/move_component.h"
#include "engine/scroll_view.h"
#include "scenes/stage_title_template.h"
#include "scenes/ui_widgets.h"
#include "ui/popup_map.h"

namespace tess {
namespace {

using widgets::addChild;
using widgets::addImage;

constexpr int32_t LAYER = widgets::MAP_SORTING_LAYER;
// Orders within the map's layer, bottom to top.
constexpr int32_t BACKDROP_ORDER = 0;
constexpr int32_t LAND_ORDER = 1;
constexpr int32_t PATH_ORDER = 2;
constexpr int32_t TITLE_ORDER = 3;  // the title's contents take the next three
constexpr int32_t BUTTON_ORDER = 3;
constexpr int32_t ANCHOR_ORDER = 7;
constexpr int32_t HEADER_ORDER = 8;

constexpr Vec2 VIEWPORT = widgets::CANVAS_SIZE;
constexpr float BOTTOM_MARGIN = 60;
// Room over the last level, so that it clears the header when scrolled to the top.
constexpr float TOP_MARGIN = 400;
// A stage takes one title block plus a step per level, so ten levels need 400 + 10 * 190 = 2300
// units.
constexpr float TITLE_BLOCK = 400;
constexpr float LEVEL_STEP = 190;
constexpr float PATH_SWING = 290;
constexpr float PATH_PHASE_STEP = 0.75f;
constexpr int PATH_DOTS = 2;
constexpr Vec2 PATH_DOT_SIZE{34, 34};
constexpr Vec2 LEVEL_BUTTON_SIZE{150, 150};
constexpr float LEVEL_FONT_SIZE = 58;
constexpr float STARS_Y = -92;
constexpr float STAR_SPACING = 50;
constexpr Vec2 STAR_SIZE{52, 52};
constexpr Vec3 PIN_OFFSET{0, 118, 0};
constexpr Vec2 PIN_SIZE{110, 130};
constexpr float WHEEL_STEP = 160;

constexpr float HEADER_HEIGHT = 300;
// The header's line sits below the gold bar, which shows over the map's top.
constexpr float HEADER_LINE_Y = -50;
// Half the viewport up and half the header back down: the header's top edge meets the viewport's.
constexpr Vec3 HEADER_POSITION{0, VIEWPORT.y * 0.5f - HEADER_HEIGHT * 0.5f, 0};
constexpr float HEADER_FONT_SIZE = 76;
constexpr Vec2 CLOSE_SIZE{130, 130};
constexpr Color SHADE_COLOR{0.06f, 0.04f, 0.12f, 1};

// The ground of each stage, by stage index; later stages repeat the list.
constexpr std::array<Color, 8> STAGE_GROUNDS = {{
    {0.55f, 0.85f, 0.45f, 1},
    {0.42f, 0.75f, 0.52f, 1},
    {0.70f, 0.78f, 0.42f, 1},
    {0.95f, 0.80f, 0.45f, 1},
    {0.45f, 0.72f, 0.90f, 1},
    {0.48f, 0.45f, 0.80f, 1},
    {0.75f, 0.88f, 0.98f, 1},
    {0.40f, 0.85f, 0.82f, 1},
}};

// A sine swing about the centre line, at most 290 to either side. Level 1 is at 0, level 2 at
// about 198 and level 3 at about 289, after which the path turns back.
float pathX(int32_t level) {
    return PATH_SWING * std::sin(static_cast<float>(level - 1) * PATH_PHASE_STEP);
}

// The objects nest as level, "LevelButton", then "Button" and "Stars". The number in the level's
// name counts through all stages, not within one.
void addLevelButton(GameObject& container, int32_t n, Vec3 position) {
    GameObject& level = addChild(container, PopupMap::LEVEL_PREFIX + std::to_string(n), position);
    GameObject& holder = addChild(level, "LevelButton", {});
    // Its sprite and click come from the map when it opens.
    GameObject& button = widgets::addButton(
        holder, {"Button", {}, "map_level_locked", LEVEL_BUTTON_SIZE, "", LAYER, BUTTON_ORDER},
        [] {});
    widgets::addText(addChild(button, "Text", {0, 4, 0}), std::to_string(n), LEVEL_FONT_SIZE,
                     LEVEL_BUTTON_SIZE, LAYER, BUTTON_ORDER + 1);
    GameObject& stars = addChild(holder, "Stars", {0, STARS_Y, 0});
    for (int s = 1; s <= 3; ++s) {
        // The stars stand at -50, 0 and 50, the middle one 10 lower.
        const float x = static_cast<float>(s - 2) * STAR_SPACING;
        const float lift = s == 2 ? -10.0f : 0.0f;
        addImage(addChild(stars, "Star" + std::to_string(s), {x, lift, 0}), "map_star_locked",
                 STAR_SIZE, LAYER, BUTTON_ORDER + 1);
    }
}

void addPathDots(GameObject& path, Vec3 from, Vec3 to) {
    for (int i = 1; i <= PATH_DOTS; ++i) {
        // Dividing by one more than the number of dots keeps them off both ends: two dots fall at
        // 1/3 and 2/3 of the way, clear of the buttons' centres.
        const float t = static_cast<float>(i) / (PATH_DOTS + 1);
        addImage(addChild(path, "Dot", from + (to - from) * t), "map_path_dot", PATH_DOT_SIZE,
                 LAYER, PATH_ORDER);
    }
}

// Lays out the stages bottom-up inside the content and returns its height.
float buildContent(GameObject& content, PopupMap& map, const StageTable& stages) {
    GameObject& lands = addChild(content, "Lands", {});
    GameObject& path = addChild(content, "Path", {});
    GameObject& titles = addChild(content, "StageTitles", {});
    GameObject& buttons = addChild(content, "LevelButtons", {});
    map.stageTitles = &titles;
    map.levelButtons = &buttons;

    // y is the lower edge of the next free space, and n the level number across all stages;
    // neither is reset between stages.
    float y = BOTTOM_MARGIN;
    int32_t n = 0;
    Vec3 previous{};
    for (int32_t j = 0; j < stages.stageCount(); ++j) {
        const float stageBottom = y;
        addStageTitle(titles, PopupMap::STAGE_TITLE_PREFIX + std::to_string(j + 1),
                      {0, y + TITLE_BLOCK * 0.5f, 0}, LAYER, TITLE_ORDER);
        y += TITLE_BLOCK;
        for (int32_t k = 0; k < stages.stageLevelCount[j]; ++k) {
            ++n;
            // The button is centred in its step. In the first stage the title fills 60 to 460, so
            // level 1 lies at 555 and level 2 at 745.
            const Vec3 at{pathX(n), y + LEVEL_STEP * 0.5f, 0};
            // Tests the overall number, not the place in the stage, so the path also runs on from
            // a stage's last level past the next title.
            if (n > 1) addPathDots(path, previous, at);
            addLevelButton(buttons, n, at);
            previous = at;
            y += LEVEL_STEP;
        }
        // The grounds reach the content's edges at both ends.
        const float bottom = j == 0 ? 0 : stageBottom;
        // The last ground takes in the same top margin as the returned height; the two must change
        // together, or the backdrop would show above it.
        const float top = j == stages.stageCount() - 1 ? y + TOP_MARGIN : y;
        GameObject& land =
            addChild(lands, "Land" + std::to_string(j + 1), {0, (bottom + top) * 0.5f, 0});
        // The remainder wraps the colour list, so the ninth stage gets the first colour again.
        addImage(land, "map_land", {VIEWPORT.x, top - bottom}, LAYER, LAND_ORDER).color =
            STAGE_GROUNDS[static_cast<size_t>(j) % STAGE_GROUNDS.size()];
    }
    return y + TOP_MARGIN;
}

// The pin is a child set 118 units up, so the anchor's own position can be a level's position
// while the pin stands above the button.
void addAnchor(GameObject& content, PopupMap& map) {
    GameObject& anchor = addChild(content, "Anchor", {});
    anchor.addComponent<MoveComponent>().setLocalPosition(true);
    addImage(addChild(anchor, "Pin", PIN_OFFSET), "map_anchor", PIN_SIZE, LAYER, ANCHOR_ORDER);
    map.anchor = &anchor;
}

void addHeader(GameObject& root, PopupMap& map) {
    GameObject& header = addChild(root, "Header", HEADER_POSITION);
    addImage(header, "map_header", {VIEWPORT.x, HEADER_HEIGHT}, LAYER, HEADER_ORDER);
    // Taps on the header stay off the levels scrolled under it.
    header.addComponent<BoxCollider>().size = {VIEWPORT.x, HEADER_HEIGHT};
    map.currentLevelText = &widgets::addText(addChild(header, "Level", {0, HEADER_LINE_Y, 0}), "",
                                             HEADER_FONT_SIZE, {640, 120}, LAYER, HEADER_ORDER + 1);
    // Drawn above the header's image, 30 units in from the viewport's right edge.
    widgets::addButton(header,
                       {"Close",
                        {VIEWPORT.x * 0.5f - CLOSE_SIZE.x * 0.5f - 30, HEADER_LINE_Y, 0},
                        "button_close",
                        CLOSE_SIZE,
                        "",
                        LAYER,
                        HEADER_ORDER + 1,
                        true},
                       widgets::callOn(map, &PopupMap::close));
}

}  // namespace

// The lambda holds a share of the table, so the table outlives the caller's pointer; each map
// built gets a share too.
Template makeMapTemplate(std::shared_ptr<const StageTable> stages) {
    return [stages = std::move(stages)](GameObject& root) {
        PopupMap& map = root.addComponent<PopupMap>();
        map.stages = stages;
        map.spriteLevelLocked = "map_level_locked";
        map.spriteLevelUnlocked = "map_level_unlocked";
        map.spriteStarLocked = "map_star_locked";
        map.spriteStarUnlocked = "map_star_unlocked";

        // Beyond the canvas on wide windows, and under everything: taps end here.
        GameObject& shade = addChild(root, "Shade", {});
        addImage(shade, "popup_shade", widgets::SHADE_SIZE, LAYER, BACKDROP_ORDER).color =
            SHADE_COLOR;
        shade.addComponent<BoxCollider>().size = widgets::SHADE_SIZE;

        GameObject& viewObject = addChild(root, "ScrollView", {});
        addImage(viewObject, "map_backdrop", VIEWPORT, LAYER, BACKDROP_ORDER);
        viewObject.addComponent<BoxCollider>().size = VIEWPORT;
        ScrollView& view = viewObject.addComponent<ScrollView>();
        GameObject& content = addChild(viewObject, "ScrollContainer", {});
        view.viewportSize = VIEWPORT;
        view.content = &content;
        view.wheelStep = WHEEL_STEP;
        // Without a table the content is just one viewport high, and the map's stageTitles and
        // levelButtons are not set here.
        view.contentHeight = stages ? buildContent(content, map, *stages) : VIEWPORT.y;
        map.scrollview = &view;
        map.scrollContainer = &content;
        addAnchor(content, map);

        // An object with a mover and no image, kept outside the content so that scrolling does not
        // shift it.
        GameObject& scroller = addChild(root, "Scroller", {});
        scroller.addComponent<MoveComponent>().setLocalPosition(true);
        map.scroller = &scroller;

        addHeader(root, map);
    };
}

}  // namespace tess
