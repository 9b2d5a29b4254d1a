/*
 * Runs the level map: it fills the level buttons and stage titles from the saved progress, scrolls
 * to the level to play and walks a marker up to it. show() starts a chain of delays and end
 * actions: scroll, then anchorStep, then moveAnchorTo, whose end opens the level through
 * clickLevel. An animated scroll moves a carrier object whose y is the scroll position, and
 * update() copies it into the view while targetScrollY is not negative. clickedLevel is shared by
 * the chain and the buttons, so a player's tap stops the automatic opening.
 */
#include "ui/popup_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "anim/move_component.h"
#include "audio/audio_manager.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/board/board.h"
#include "state/pref_keys.h"
#include "state/saved_range.h"
#include "ui/notice_popup.h"
#include "ui/play_ui.h"
#include "ui/popup_manager.h"
#include "ui/stage_title.h"
#include "ui/ui_manager.h"

namespace tess {
namespace {

void setSprite(const GameObject& parent, std::string_view child, const std::string& sprite) {
    const GameObject* object = parent.findChild(child);
    // A missing child or one without an Image is skipped.
    if (Image* image = object ? object->getComponent<Image>() : nullptr) image->sprite = sprite;
}

}  // namespace

int32_t PopupMap::unlockedLevel() const {
    return readUnlockedLevel(scene().prefs());
}

GameObject* PopupMap::levelButton(int32_t level) const {
    const GameObject* container = levelButtons.get();
    // Found by name, not by child order: level 7 is the child "Level7".
    return container ? container->findChild(LEVEL_PREFIX + std::to_string(level)) : nullptr;
}

int32_t PopupMap::levelButtonCount() const {
    const GameObject* container = levelButtons.get();
    // Callers take this count as the highest level number, so the container should hold just the
    // level objects, numbered from 1 without gaps.
    return container ? static_cast<int32_t>(container->children().size()) : 0;
}

StageTitle* PopupMap::stageTitle(int32_t index) const {
    const GameObject* container = stageTitles.get();
    // The index counts from 0 but the names from 1: index 0 is "StageTitle1".
    const GameObject* title =
        container ? container->findChild(STAGE_TITLE_PREFIX + std::to_string(index + 1)) : nullptr;
    return title ? title->getComponent<StageTitle>() : nullptr;
}

void PopupMap::start() {
    if (PlayUI* playUi = scene().instance<PlayUI>()) playUi->hideBottomButtons();
}

void PopupMap::update(float /*dt*/) {
    // Negative means no animated scroll is running; the view is then left alone, where it would
    // otherwise be set back to the carrier's position each frame.
    if (targetScrollY < 0) return;
    ScrollView* view = scrollview.get();
    const GameObject* carrier = scroller.get();
    if (view && carrier) view->setVerticalNormalizedPosition(carrier->localPosition().y);
}

void PopupMap::initObjects() {
    const int32_t unlocked = unlockedLevel();
    if (TextLabel* text = currentLevelText.get()) text->text = "Level " + std::to_string(unlocked);

    for (int32_t n = 1; n <= levelButtonCount(); ++n) {
        if (GameObject* button = levelButton(n)) fillLevelButton(*button, n, unlocked);
    }

    if (const GameObject* container = stageTitles.get(); container && stages) {
        // The smaller count keeps both the titles and stageLevelCount within their ends.
        const int32_t count =
            std::min(static_cast<int32_t>(container->children().size()), stages->stageCount());
        int32_t levelFinish = 0;
        for (int32_t j = 0; j < count; ++j) {
            // Running total, which is the stage's last level number: stages of 10 and 15 levels
            // end at 10 and 25. It grows even when a title is missing, so later stages stay right.
            levelFinish += stages->stageLevelCount[j];
            if (StageTitle* title = stageTitle(j)) {
                title->setData(getStageName(j), getStageSkin(j), unlocked, levelFinish,
                               stages->stageLevelCount[j]);
            }
        }
    }

    if (AudioManager* audio = scene().instance<AudioManager>()) audio->randomBackground();
}

void PopupMap::fillLevelButton(GameObject& levelObject, int32_t n, int32_t unlocked) {
    GameObject* button = levelObject.findChild("LevelButton/Button");
    if (button) {
        if (GameObject* text = button->findChild("Text")) {
            if (TextLabel* label = text->getComponent<TextLabel>()) label->text = std::to_string(n);
        }
        const bool open = n <= unlocked;
        if (Image* image = button->getComponent<Image>()) {
            image->sprite = open ? spriteLevelUnlocked : spriteLevelLocked;
        }
        Button* click = button->getComponent<Button>();
        // Locked levels get no listener, so tapping them does nothing here.
        if (open && click) {
            const ComponentRef<PopupMap> self(this);
            click->addClickListener([self, n] {
                if (PopupMap* live = self.get()) live->clickLevel(n);
            });
        }
    }
    const int32_t stars = scene().prefs().readInt(keys::starMark(n), keys::STAR_MARK_DEFAULT);
    if (const GameObject* row = levelObject.findChild("LevelButton/Stars")) {
        // With 2 stars saved, Star1 and Star2 get the unlocked sprite and Star3 the locked one.
        for (int32_t s = 1; s <= 3; ++s) {
            setSprite(*row, "Star" + std::to_string(s),
                      stars >= s ? spriteStarUnlocked : spriteStarLocked);
        }
    }
}

void PopupMap::show() {
    initObjects();
    const int32_t unlocked = unlockedLevel();
    // Past the last button (every level won) the map walks to the last level
    // rather than to a button that is not there.
    const int32_t focus = std::clamp(unlocked, 1, std::max(levelButtonCount(), 1));
    // Parks the marker on the level before, so that anchorStep can later move it up from there. It
    // stays hidden until then.
    if (focus > 1) moveAnchorTo(focus - 1, false);
    if (GameObject* marker = anchor.get()) marker->setActive(false);

    const int32_t stage = stages ? stages->stageOf(unlocked) : 0;
    PrefsStore& prefs = scene().prefs();
    const std::string shownKey = keys::stageUnlockShowed(stage);
    if (prefs.readInt(shownKey, keys::STAGE_UNLOCK_SHOWED_DEFAULT) == 1) {
        scrollToLevel(focus, false, nullptr, false);
        anchorStep(focus);
    } else {
        // Saved before the animation starts, so closing the map halfway does not play the unlock
        // again next time.
        prefs.writeInt(shownKey, 1);
        prefs.flush();
        scrollToStageTitle(stage, false, nullptr);
        if (StageTitle* title = stageTitle(stage)) title->showUnlock(true);
        // The unlock is left in view for 2 seconds; then come the slow scroll, a 0.2 second pause
        // and the marker's walk.
        doSmthAfter(UNLOCK_SCROLL_DELAY, [this, focus] {
            const ComponentRef<PopupMap> self(this);
            scrollToLevel(
                focus, true,
                [self, focus] {
                    if (PopupMap* live = self.get()) {
                        live->doSmthAfter(AFTER_SCROLL_DELAY,
                                          [live, focus] { live->anchorStep(focus); });
                    }
                },
                true);
        });
    }

    if (PopupManager* popups = scene().instance<PopupManager>()) popups->requestHideGoldBar();
}

void PopupMap::anchorStep(int32_t level) {
    if (GameObject* marker = anchor.get()) marker->setActive(true);
    if (level > 1) {
        doSmthAfter(ANCHOR_DELAY, [this, level] { moveAnchorTo(level, true); });
        return;
    }
    // Level 1 has no level before it to walk from, so the marker is simply placed. A jump runs no
    // end action, which is why the level is opened by the timer below.
    moveAnchorTo(1, false);
    // A level the player tapped in the meantime stays the one that opens.
    doSmthAfter(ANCHOR_DELAY, [this] {
        if (!clickedLevel) clickLevel(1);
    });
}

void PopupMap::moveAnchorTo(int32_t level, bool smooth) {
    GameObject* marker = anchor.get();
    const GameObject* button = levelButton(level);
    if (!marker || !button) return;
    const Vec3 world = button->worldPosition();
    const Vec3 before = marker->localPosition();
    // The move works in local coordinates, so the marker is put on the button for a moment to read
    // the target in its own parent's space, then put back to start from where it was.
    marker->setWorldPosition(world);
    const Vec3 local = marker->localPosition();
    marker->setLocalPosition(before);

    MoveComponent* move = marker->getComponent<MoveComponent>();
    if (move) move->setLocalPosition(true);
    if (!smooth || !move) {
        // Ends a move still under way, which would otherwise pull the marker off the button again.
        if (move) move->stopAll();
        marker->setWorldPosition(world);
        return;
    }
    const ComponentRef<PopupMap> self(this);
    move->moveTo(local, ANCHOR_MOVE_TIME, OwnAnimationFormular::EASE_INOUTQUAD)
        .setEndAction([self, level] {
            PopupMap* live = self.get();
            if (live && !live->clickedLevel) live->clickLevel(level);
        });
}

void PopupMap::scrollToChild(const GameObject* child, bool smooth, std::function<void()> endAction,
                             bool slow) {
    const ScrollView* view = scrollview.get();
    // Nothing scrolls in this case, and endAction is not run either.
    if (!child || !view) return;
    const float y = child->localPosition().y;
    const float h = view->viewportSize.y;
    const float H = view->contentHeight;
    // Puts the child in the middle of the viewport. With a content height of 3000 and a viewport
    // of 1000, a child at y 1500 gives (1500 - 500) / 2000 = 0.5; one at y 200 gives -0.15, held
    // at 0. Content no taller than the viewport gives 0, which also avoids dividing by zero.
    const float target = H > h ? std::clamp((y - h / 2) / (H - h), 0.0f, 1.0f) : 0.0f;
    scrollTo(target, smooth, std::move(endAction), slow);
}

void PopupMap::scrollToLevel(int32_t level, bool smooth, std::function<void()> endAction,
                             bool slow) {
    scrollToChild(levelButton(level), smooth, std::move(endAction), slow);
}

void PopupMap::scrollToStageTitle(int32_t index, bool smooth, std::function<void()> endAction) {
    const GameObject* container = stageTitles.get();
    scrollToChild(
        container ? container->findChild(STAGE_TITLE_PREFIX + std::to_string(index + 1)) : nullptr,
        smooth, std::move(endAction), false);
}

void PopupMap::scrollTo(float y, bool smooth, std::function<void()> endAction, bool slow) {
    char line[48];
    std::snprintf(line, sizeof line, "scrollTo %g", static_cast<double>(y));
    logLine(line);
    // Clamped after logging, so the log shows the value asked for. A result of at least 0 also
    // keeps targetScrollY clear of its negative idle value.
    y = std::clamp(y, 0.0f, 1.0f);
    ScrollView* view = scrollview.get();
    if (!view) return;
    GameObject* carrier = scroller.get();
    MoveComponent* move = carrier ? carrier->getComponent<MoveComponent>() : nullptr;
    if (!smooth || !move) {
        view->setVerticalNormalizedPosition(y);
        // On a jump endAction runs before scrollTo returns, not in a later frame.
        if (endAction) endAction();
        return;
    }
    targetScrollY = y;
    const float current = view->verticalNormalizedPosition();
    move->setLocalPosition(true);
    // The carrier starts at the view's present position; from an old one, the map would leap when
    // update() first copies it.
    carrier->setLocalPosition({0, current, 0});
    const float distance = std::abs(current - y);
    const ComponentRef<PopupMap> self(this);
    // Time grows with distance, so the average speed is constant: from 0.2 to 0.7 takes 1.5
    // seconds at the normal rate and 10 at the slow one.
    move->moveTo({0, y, 0}, (slow ? SLOW_SCROLL_TIME : NORMAL_SCROLL_TIME) * distance,
                 slow ? OwnAnimationFormular::EASE_INOUTQUINT : OwnAnimationFormular::EASE_NONE)
        .setEndAction([self, y, endAction = std::move(endAction)] {
            PopupMap* live = self.get();
            if (!live) return;
            // The last frame of the move lands here before the map copies it.
            if (ScrollView* liveView = live->scrollview.get()) {
                liveView->setVerticalNormalizedPosition(y);
            }
            // Cleared before endAction, so a new scroll started from there keeps its own target.
            live->targetScrollY = -1;
            if (endAction) endAction();
        });
}

void PopupMap::clickLevel(int32_t index) {
    // Set before anything can fail, so even a level that does not load stops the automatic
    // opening.
    clickedLevel = true;
    Board* board = scene().instance<Board>();
    PopupManager* popups = scene().instance<PopupManager>();
    if (!board || !popups) return;
    if (const std::optional<BoardJson> level = board->loadLevel(index)) {
        popups->showLevelTarget(*level);
    } else {
        popups->showNotice(levelUnavailableText(index));
    }
}

void PopupMap::playNow() {
    clickLevel(unlockedLevel());
}

void PopupMap::close() {
    doClose();
    if (UIManager* ui = scene().instance<UIManager>()) ui->showHome();
}

void PopupMap::doClose() {
    // Unregisters only itself: if another map has taken the place since, that one stays
    // registered.
    if (scene().instance<MapPopup>() == this) scene().setInstance<MapPopup>(nullptr);
    hide();
}

StagePosition PopupMap::getCurrentStage() const {
    // Without a stage table the position is a default one, and the name and skin below are empty.
    return stages ? stages->getCurrentStage(unlockedLevel()) : StagePosition{};
}

std::string PopupMap::getStageName(int32_t index) const {
    return stages ? stages->getStageName(index) : std::string();
}

std::string PopupMap::getStageSkin(int32_t index) const {
    return stages ? stages->getStageSkin(index) : std::string();
}

void PopupMap::test(int32_t index) {
    scrollToLevel(index, true, nullptr, false);
}

}  // namespace tess
