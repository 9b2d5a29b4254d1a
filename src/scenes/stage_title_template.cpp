/*
 * Builds the stage title's object tree under a parent and returns its StageTitle component with
 * the name text, mascot, progress fill and level text pointers already wired. Both texts start
 * empty and are filled later through that component. The pieces share one sorting layer and take
 * the draw orders from order to order + 3, a span the caller has to keep free for them.
 */
#include "scenes/stage_title_template.h"

#include "scenes/ui_widgets.h"

namespace tess {
namespace {

constexpr Vec3 TITLE_POSITION{110, 70, 0};
constexpr float TITLE_FONT_SIZE = 64;
constexpr Vec3 MASCOT_POSITION{-300, -5, 0};
constexpr Vec2 MASCOT_SIZE{230, 230};
constexpr Vec3 BAR_POSITION{110, -55, 0};
constexpr Vec2 BAR_SIZE{470, 64};
// Twenty units smaller than BAR_SIZE both ways, so a 10-unit rim of the back stays visible around
// a full bar.
constexpr Vec2 BAR_FILL_SIZE{450, 44};
constexpr float LEVEL_FONT_SIZE = 40;

}  // namespace

SkeletonData stageMascotData() {
    SkeletonData data;
    data.name = "stage_mascot";
    // Keyed by StageTitle's own constants, so renaming a clip there needs no change here.
    data.durations = {{StageTitle::LOCK, 0.6f}, {StageTitle::UNLOCK, 1.2f}};
    return data;
}

StageTitle& addStageTitle(GameObject& parent, std::string name, Vec3 position, int32_t layer,
                          int32_t order) {
    GameObject& root = widgets::addChild(parent, std::move(name), position);
    StageTitle& title = root.addComponent<StageTitle>();
    widgets::addImage(root, "stage_banner", STAGE_TITLE_SIZE, layer, order);

    title.titleText = &widgets::addText(widgets::addChild(root, "Title", TITLE_POSITION), "",
                                        TITLE_FONT_SIZE, {560, 90}, layer, order + 1);

    GameObject& mascot = widgets::addChild(root, "Mascot", MASCOT_POSITION);
    SkeletonAnimation& skeleton = mascot.addComponent<SkeletonAnimation>();
    skeleton.setSkeletonData(stageMascotData());
    skeleton.size = MASCOT_SIZE;
    skeleton.sortingLayer = layer;
    skeleton.orderInLayer = order + 1;
    title.skeleton = &skeleton;

    GameObject& bar = widgets::addChild(root, "Progress", BAR_POSITION);
    widgets::addImage(bar, "stage_bar_back", BAR_SIZE, layer, order + 1);
    GameObject& fill = widgets::addChild(bar, "Fill", {});
    title.progress = &widgets::addImage(fill, "stage_bar_fill", BAR_FILL_SIZE, layer, order + 2);
    title.levelText = &widgets::addText(widgets::addChild(bar, "Levels", {}), "", LEVEL_FONT_SIZE,
                                        BAR_SIZE, layer, order + 3);
    return title;
}

}  // namespace tess
