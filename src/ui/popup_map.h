// The level map: every level as a button with its best stars, grouped into
// stages under their titles, in a vertical scroll view. On opening it scrolls
// to the unlocked level (first playing the unlock of a stage just reached),
// moves the anchor marker up from the level before and opens the unlocked
// level's target popup by itself, unless the player has chosen a level first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "economy/home_stage.h"
#include "engine/drawables.h"
#include "engine/object_ref.h"
#include "engine/scroll_view.h"
#include "ui/map_popup.h"
#include "ui/stage_table.h"

namespace tess {

class StageTitle;

class PopupMap : public MapPopup {
  public:
    static constexpr float ANCHOR_MOVE_TIME = 1.5f;
    static constexpr float ANCHOR_DELAY = 1;
    static constexpr float UNLOCK_SCROLL_DELAY = 2;
    static constexpr float AFTER_SCROLL_DELAY = 0.2f;
    // Seconds per whole content height of an animated scroll.
    static constexpr float SLOW_SCROLL_TIME = 20;
    static constexpr float NORMAL_SCROLL_TIME = 3;
    static constexpr const char* LEVEL_PREFIX = "Level";
    static constexpr const char* STAGE_TITLE_PREFIX = "StageTitle";

    std::string spriteLevelLocked;
    std::string spriteLevelUnlocked;
    std::string spriteStarLocked;
    std::string spriteStarUnlocked;
    ObjectRef levelButtons;
    ObjectRef stageTitles;
    ObjectRef anchor;  // carries a MoveComponent
    ComponentRef<ScrollView> scrollview;
    ObjectRef scrollContainer;
    ObjectRef scroller;  // carries a MoveComponent; its y is the animated position
    ComponentRef<TextLabel> currentLevelText;
    // The stage names, mascot skins and level counts.
    std::shared_ptr<const StageTable> stages;

    float targetScrollY = -1;
    bool clickedLevel = false;

    void show() override;
    void initObjects();
    void clickLevel(int32_t index);
    void playNow();
    void close();
    void doClose() override;
    void moveAnchorTo(int32_t level, bool smooth);
    void scrollToLevel(int32_t level, bool smooth, std::function<void()> endAction, bool slow);
    void scrollToStageTitle(int32_t index, bool smooth, std::function<void()> endAction);
    void scrollTo(float y, bool smooth, std::function<void()> endAction, bool slow);
    // For the unlocked level.
    StagePosition getCurrentStage() const;
    std::string getStageName(int32_t index) const;
    std::string getStageSkin(int32_t index) const;
    // Testers' control: a smooth scroll to a level.
    void test(int32_t index);

    void start() override;
    void update(float dt) override;

  private:
    int32_t unlockedLevel() const;
    GameObject* levelButton(int32_t level) const;
    int32_t levelButtonCount() const;
    StageTitle* stageTitle(int32_t index) const;
    void fillLevelButton(GameObject& button, int32_t n, int32_t unlocked);
    // Normalized position that centres a child of a content container.
    void scrollToChild(const GameObject* child, bool smooth, std::function<void()> endAction,
                       bool slow);
    // Shows the anchor and brings it up to the unlocked level, which then opens.
    void anchorStep(int32_t level);
};

}  // namespace tess
