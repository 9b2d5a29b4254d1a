#include "ui/play_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "audio/audio_manager.h"
#include "audio/sound_names.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/board/board.h"
#include "game/board/tile_values.h"
#include "services/analytic_manager.h"
#include "services/game_analytic.h"
#include "state/pref_keys.h"
#include "state/saturating_add.h"
#include "state/saved_range.h"
#include "ui/buy_item_popup.h"
#include "ui/popup_manager.h"

namespace tess {
namespace {

void setActive(const ObjectRef& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active);
}

// Nothing to buy on a locked button: its badge shows only a count held.
void showLockedCount(const ComponentRef<TextLabel>& label, int32_t count) {
    TextLabel* text = label.get();
    if (!text) return;
    if (count > 0) text->text = std::to_string(count);
    text->gameObject().setActive(count > 0);  // the badge carries its text
}

// A count of 0 shows the buy-more text in its own font size, matching useBooster, which opens the
// purchase popup for the same count.
void showCount(const ComponentRef<TextLabel>& label, int32_t count) {
    TextLabel* text = label.get();
    if (!text) return;
    if (count > 0) {
        text->text = std::to_string(count);
        text->fontSize = PlayUI::COUNT_FONT_SIZE;
    } else {
        // Built apart and moved in: GCC 12 warns falsely on replacing a short string in place.
        text->text = std::string(PlayUI::BUY_MORE_TEXT);
        text->fontSize = PlayUI::PLUS_FONT_SIZE;
    }
}

// Tile and rocket cells of a record; each pair of them is worth a share of the bar.
int32_t countTileCells(const BoardJson& board) {
    // Negative sizes count as 0, and the product is taken in 64 bits because two large 32-bit
    // sizes could overflow. The end is also capped at the number of pieces, so a record shorter
    // than its stated size is not read past its end.
    const int64_t cells = static_cast<int64_t>(std::max(board.R, 0)) * std::max(board.C, 0);
    const auto end = board.pieces.begin() +
                     static_cast<std::ptrdiff_t>(std::min<int64_t>(cells, board.pieces.size()));
    return static_cast<int32_t>(
        std::count_if(board.pieces.begin(), end, [](int32_t v) { return v >= NUMBER_ROCKET; }));
}

int32_t truncatedShare(int32_t full, float share) {
    return static_cast<int32_t>(static_cast<float>(full) * share);
}

// Kept between an effect and a control, in the control's own units, so their
// smoothed edges do not meet.
constexpr float CLEARANCE = 12;

// Moves `effect` (a picture of `size` in its own units, centred on it) along
// the bar, away from `control`'s picture, until the two no longer meet.
void moveClearOf(GameObject& effect, Vec2 size, const GameObject* control) {
    const Image* picture = control ? control->getComponent<Image>() : nullptr;
    if (!picture || !control->activeInHierarchy()) return;
    const Vec3 scale = effect.worldScale();
    const Vec3 controlScale = control->worldScale();
    const Vec3 at = effect.worldPosition();
    const Vec3 gap = control->worldPosition() - at;
    const float reachX = 0.5f * size.x * std::abs(scale.x) +
                         (0.5f * picture->size.x + CLEARANCE) * std::abs(controlScale.x);
    const float reachY = 0.5f * size.y * std::abs(scale.y) +
                         (0.5f * picture->size.y + CLEARANCE) * std::abs(controlScale.y);
    if (std::abs(gap.x) >= reachX || std::abs(gap.y) >= reachY) return;
    const float away = gap.x > 0 ? -1.0f : 1.0f;
    effect.setWorldPosition({control->worldPosition().x + away * reachX, at.y, at.z});
}

}  // namespace

void PlayUI::awake() {
    scene().setInstance<PlayUI>(this);
    updateBoosterData();
}

void PlayUI::start() {
    scene().setInstance<PlayUI>(this);
    updateBottomCount();
}

// ---- Level start ----

void PlayUI::setBoardData(const BoardJson& board) {
    // The screen is in use for play now, whatever had it shown.
    shownForBarOnly_ = false;
    const bool isTutorialLevel = board.index == 0;
    setActive(tutorial, isTutorialLevel);
    gameObject().setChildActive(TOP_BAR, !isTutorialLevel);
    // A level can start while the bar is hidden (straight after a result
    // popup, or from the home screen without the target popup).
    if (!isTutorialLevel) setActive(bottomButton, true);

    const int32_t full = countTileCells(board) / 2 * STAR_VALUE_PER_PAIR;
    resetStarValue(truncatedShare(full, FIRST_MARK_SHARE), truncatedShare(full, SECOND_MARK_SHARE),
                   full);
    startTime(board.duration);
    if (TextLabel* name = levelName.get()) name->text = "Level " + std::to_string(board.index);
    showBoosterButtons(board.index);
    setActive(lossBanner, false);

    // Every level start spends a charge, a replay included, time limit or not.
    if (currentUnlimitTime_ > 0) {
        addUnlimitTime(-1);
        isUnlimitTime_ = true;
    } else {
        isUnlimitTime_ = false;
    }
    if (PopupManager* popups = scene().instance<PopupManager>()) popups->requestHideGoldBar();
    frameBoard(board);
}

namespace {

// The vertical reach of every picture and text under an object, in the
// coordinates of `origin`'s parent space: lowest bottom and highest top.
void verticalReach(const GameObject& object, float y, float scale, float& low, float& high) {
    const float here = y + object.localPosition().y * scale;
    const float inner = scale * object.localScale().y;
    for (const auto& component : object.components()) {
        if (const auto* drawable = dynamic_cast<const Drawable*>(component.get())) {
            // The absolute value keeps the half height positive for a mirrored object. A picture
            // 100 high under a total scale of -0.5 reaches 25 up and 25 down.
            const float half = 0.5f * drawable->size.y * std::abs(inner);
            low = std::min(low, here - half);
            high = std::max(high, here + half);
        }
    }
    for (const auto& child : object.children()) verticalReach(*child, here, inner, low, high);
}

}  // namespace

// Gives the edges of the free space as shares of the canvas half height, with 0 at the middle.
// With a half height of 960, a top bar whose lowest picture ends at 720 puts the top edge at 0.75.
PlayArea PlayUI::measurePlayArea() const {
    PlayArea area;
    const float half = screenShape.canvasHalfHeight;
    if (const GameObject* top = gameObject().findChild(TOP_BAR)) {
        // The range starts inside out, low above high. If no picture or text is found it stays so,
        // and the area keeps its default edge.
        float low = half, high = -half;
        verticalReach(*top, 0, 1, low, high);
        if (low <= high) area.top = std::min(low / half, 1.0f);
    }
    if (const GameObject* bottom = bottomButton.get()) {
        float low = half, high = -half;
        verticalReach(*bottom, 0, 1, low, high);
        if (low <= high) area.bottom = std::max(high / half, -1.0f);
    }
    return area;
}

void PlayUI::frameBoard(const BoardJson& board) {
    // This has to come before measurePlayArea, which divides by canvasHalfHeight.
    if (screenShape.canvasHalfHeight <= 0 || screenShape.designCameraSize <= 0) return;
    Camera* camera = scene().instance<Camera>();
    Board* owner = scene().instance<Board>();
    if (!camera || !owner) return;
    // The tess:: prefix is needed because inside this class the plain name finds the member
    // function, not the free one that does the calculation.
    const BoardFrame frame = tess::frameBoard(
        {board.R, board.C, owner->xDistance, owner->yDistance}, measurePlayArea(),
        camera->orthographicSize, screenShape.aspect, screenShape.designCameraSize);
    camera->orthographicSize = frame.cameraSize;
    camera->gameObject().setLocalPosition(frame.cameraPosition);
    // The combo banner and its timer take their size and place from the same frame as the camera,
    // so they keep fitting when the camera size changes with the board.
    const Vec3 scale{frame.comboScale, frame.comboScale, 1};
    if (GameObject* banner = owner->comboObject.get()) {
        banner->setLocalPosition(frame.bannerPosition);
        banner->setLocalScale(scale);
    }
    if (GameObject* timer = owner->comboTimer.get()) {
        timer->setLocalPosition(frame.timerPosition);
        timer->setLocalScale(scale);
    }
}

void PlayUI::showBoosterButtons(int32_t levelIndex) {
    // Each booster shows either its button or its lock, never both, as long as the two references
    // are set.
    const auto showButton = [](const ObjectRef& button, const ObjectRef& lock, bool shown) {
        setActive(button, shown);
        setActive(lock, !shown);
    };
    showButton(changeButton, changeLock, levelIndex >= FIRST_LEVEL_CHANGE);
    showButton(searchButton, searchLock, levelIndex >= FIRST_LEVEL_SEARCH);
    showButton(swapButton, swapLock, levelIndex >= FIRST_LEVEL_SWAP);
    showButton(defuseButton, defuseLock, levelIndex >= FIRST_LEVEL_DEFUSE);
}

// ---- Timer ----

void PlayUI::startTime(float time) {
    currentTimeSecond_ = time;
    // Forces the first running frame to write the text, whatever the last level showed.
    currentTimeShowing_ = -1;
    // The last level may have ended during the warning; this puts the text's own colour and scale
    // back before the new clock runs.
    showTimeWarning(false);
    // A time of 0 or less means a level without a clock: the timer is hidden and update returns at
    // once.
    gameObject().setChildActive(TIMER_PATH, time > 0);
}

void PlayUI::showTimeWarning(bool warning) {
    TextLabel* text = timeText.get();
    // Repeated calls with the same state must stop here. A second call with true would otherwise
    // save the warning colour as the normal one, and the text could never return to it.
    if (!text || warning == timeWarning_) return;
    timeWarning_ = warning;
    if (warning) timeColor_ = text->color;
    text->color = warning ? WARNING_COLOR : timeColor_;
    text->gameObject().setLocalScale({1, 1, 1});
}

void PlayUI::update(float dt) {
    if (currentTimeSecond_ <= 0) return;
    const PopupManager* popups = scene().instance<PopupManager>();
    // A popup over the board stops the clock; since nothing is subtracted, play goes on later with
    // the same time left.
    if (popups && popups->hasPopupHovering()) return;
    // The time is left as it was, so a level on an unlimited charge never reaches the over-time
    // call below.
    if (isUnlimitTime_) {
        TextLabel* text = timeText.get();
        if (text && text->text != UNLIMITED_TIME_TEXT)
            text->text = std::string(UNLIMITED_TIME_TEXT);
        return;
    }
    currentTimeSecond_ -= dt;
    // The fraction is cut off, so 9.98 seconds reads 9. The text and the tick sound follow this
    // whole number and so change once per second, not once per frame.
    const auto whole = static_cast<int32_t>(currentTimeSecond_);
    if (whole != currentTimeShowing_) {
        currentTimeShowing_ = whole;
        writeTimeText(whole);
        // The lower bound matters after a long frame: -1.2 seconds gives -1, which must not sound
        // another tick.
        if (whole < WARNING_SECONDS && whole >= 0) {
            showTimeWarning(true);
            if (AudioManager* audio = scene().instance<AudioManager>()) {
                audio->playAudio(sound::TIMER_TICK);
            }
        }
    }
    if (TextLabel* text = timeText.get(); text && timeWarning_) {
        // Swells on each tick and settles within the second.
        const float sinceTick = 1 - (currentTimeSecond_ - static_cast<float>(whole));
        // The pulse fades to nothing in a third of a second. At 4.75 seconds left, sinceTick is
        // 0.25, so a quarter of WARNING_PULSE remains; from 4.67 down to the next tick the scale
        // is 1.
        const float swell = 1 + WARNING_PULSE * std::max(0.0f, 1 - 3 * sinceTick);
        text->gameObject().setLocalScale({swell, swell, 1});
    }
    // Once only: from the next frame on the time is no longer above 0. A frame
    // that lands exactly on 0 loses too, or the level would hang at 00:00.
    if (currentTimeSecond_ <= 0) {
        if (Board* board = scene().instance<Board>()) board->onOverTime();
    }
}

void PlayUI::writeTimeText(int32_t seconds) {
    TextLabel* text = timeText.get();
    if (!text) return;
    // A frame longer than the time left would read negative; the clock stops at 00:00.
    const int32_t shown = std::max(seconds, 0);
    char buffer[16];
    // 125 seconds reads 02:05. Minutes may take more than two digits, and the buffer has room for
    // the longest a 32-bit count of seconds can give.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", shown / 60, shown % 60);
    text->text = std::string(buffer);
}

// ---- Star bar ----

void PlayUI::resetStarValue(int32_t v1, int32_t v2, int32_t v3) {
    currentStar = -1;
    starMark = 0;
    barFill_ = 0;
    if (Image* bar = starProgress.get()) bar->fillAmount = 0;
    starListValue_ = {v1, v2, v3};
    // onAddStar lights stars but never puts one out, so those of the last level must go dark
    // before it is called. The new marks and the new maximum must be in place by then as well,
    // because it compares against them.
    for (const ObjectRef& star : starList) setActive(star, false);
    maxValueStar_ = v3;
    // Brings the count to 0, so a mark at 0 lights at once.
    onAddStar(1);
    onPreAddStar(1);
}

Vec3 PlayUI::onPreAddStar(int32_t /*value*/) {
    // The point depends on the bar as it stands; the value counts only on landing.
    const GameObject* start = starAnchorStart.get();
    const GameObject* end = starList[2].get();
    if (!start) return gameObject().worldPosition();
    if (!end) return start->worldPosition();
    const Vec3 from = start->worldPosition();
    // The point lies on the line from the start anchor to the third star, as far along as the bar
    // is filled: at 0.25 it is a quarter of the way. Flying stars can thus aim at the bar's
    // present end.
    return from + (end->worldPosition() - from) * barFill_;
}

void PlayUI::keepOffHudControls(GameObject& effect, Vec2 size) const {
    for (const GameObject* control : {pauseButton.get(), gameObject().findChild(TIMER_PATH)}) {
        moveClearOf(effect, size, control);
    }
}

void PlayUI::onAddStar(int32_t count) {
    currentStar = saturatingAdd(currentStar, count);
    // A bar worth nothing (no pair on the board) has every mark reached: it is full.
    barFill_ = maxValueStar_ > 0
                   ? std::clamp(static_cast<float>(currentStar) / static_cast<float>(maxValueStar_),
                                0.0f, 1.0f)
                   : 1.0f;
    if (Image* bar = starProgress.get()) bar->fillAmount = barFill_;
    // All marks are checked on each call, since one addition can pass several. With marks 20, 50
    // and 100, going from 10 to 60 lights two stars and leaves starMark at 2.
    for (size_t i = 0; i < starListValue_.size(); ++i) {
        if (currentStar >= starListValue_[i]) {
            starMark = static_cast<int32_t>(i) + 1;
            setActive(starList[i], true);
        }
    }
}

// ---- Boosters ----

void PlayUI::updateBoosterData() {
    const PrefsStore& prefs = scene().prefs();
    changeCount_ = readSavedCount(prefs, keys::BOOSTER_CHANGE_COUNT, DEFAULT_CHANGE_COUNT);
    swapCount_ = readSavedCount(prefs, keys::BOOSTER_SWAP_COUNT, DEFAULT_SWAP_COUNT);
    defuseCount_ = readSavedCount(prefs, keys::BOOSTER_DEFUSE_COUNT, DEFAULT_DEFUSE_COUNT);
    searchCount_ = readSavedCount(prefs, keys::BOOSTER_SEARCH_COUNT, DEFAULT_SEARCH_COUNT);
    currentUnlimitTime_ = readSavedCount(prefs, keys::CURRENT_UNLIMIT_TIME, 0);
    updateBottomCount();
}

void PlayUI::updateBottomCount() {
    showCount(changeCountText, changeCount_);
    showCount(swapCountText, swapCount_);
    showCount(defuseCountText, defuseCount_);
    showCount(searchCountText, searchCount_);
    showLockedCount(changeLockCountText, changeCount_);
    showLockedCount(swapLockCountText, swapCount_);
    showLockedCount(defuseLockCountText, defuseCount_);
    showLockedCount(searchLockCountText, searchCount_);
}

// The one path for gaining and spending boosters; a negative count spends. field must be the
// member that belongs to key, or the next load would bring back a different count. The sum stops
// at the limits of its type instead of wrapping round.
void PlayUI::addBoosterCount(int32_t& field, std::string_view key, int32_t count) {
    field = saturatingAdd(field, count);
    PrefsStore& prefs = scene().prefs();
    prefs.writeInt(key, field);
    // Flushed on each change rather than at the end of a level, so a booster bought or spent is
    // not left waiting for a later save.
    prefs.flush();
    updateBottomCount();
}

void PlayUI::addSearchCount(int32_t count) {
    addBoosterCount(searchCount_, keys::BOOSTER_SEARCH_COUNT, count);
}
void PlayUI::addSwapCount(int32_t count) {
    addBoosterCount(swapCount_, keys::BOOSTER_SWAP_COUNT, count);
}
void PlayUI::addChangeCount(int32_t count) {
    addBoosterCount(changeCount_, keys::BOOSTER_CHANGE_COUNT, count);
}
void PlayUI::addDefuseCount(int32_t count) {
    addBoosterCount(defuseCount_, keys::BOOSTER_DEFUSE_COUNT, count);
}

void PlayUI::addUnlimitTime(int32_t count) {
    currentUnlimitTime_ = saturatingAdd(currentUnlimitTime_, count);
    PrefsStore& prefs = scene().prefs();
    prefs.writeInt(keys::CURRENT_UNLIMIT_TIME, currentUnlimitTime_);
    prefs.flush();
}

// With no charge left the click leads to the purchase popup for itemType. Otherwise the order is
// fixed: the board acts first, and only if apply returns true is the charge taken and the use
// reported. apply is a plain function pointer, so the lambdas passed in may not capture anything.
void PlayUI::useBooster(int32_t& field, std::string_view key, int32_t itemType,
                        bool (*apply)(Board&), void (GameAnalytic::*report)()) {
    if (field <= 0) {
        if (PopupManager* popups = scene().instance<PopupManager>()) popups->showBuyItem(itemType);
        return;
    }
    Board* board = scene().instance<Board>();
    if (!board || !apply(*board)) return;
    addBoosterCount(field, key, -1);
    if (GameAnalytic* analytic = scene().instance<GameAnalytic>()) (analytic->*report)();
}

void PlayUI::clickSuggest() {
    // The lambda returns true whatever the board makes of the request, so a click that reaches a
    // board costs a charge. Swap and theme change work the same way.
    useBooster(
        searchCount_, keys::BOOSTER_SEARCH_COUNT, BuyItemPopup::ITEM_SEARCH,
        [](Board& board) {
            board.doSuggest(true);
            return true;
        },
        &GameAnalytic::onBoosterSearch);
}

void PlayUI::clickSwap() {
    useBooster(
        swapCount_, keys::BOOSTER_SWAP_COUNT, BuyItemPopup::ITEM_SWAP,
        [](Board& board) {
            board.doSwap();
            return true;
        },
        &GameAnalytic::onBoosterSwap);
}

void PlayUI::clickChangeTheme() {
    useBooster(
        changeCount_, keys::BOOSTER_CHANGE_COUNT, BuyItemPopup::ITEM_CHANGE,
        [](Board& board) {
            board.doRandomTheme();
            return true;
        },
        &GameAnalytic::onBoosterChange);
}

// Spent only when a bomb was actually defused.
void PlayUI::clickDefuseBomb() {
    useBooster(
        defuseCount_, keys::BOOSTER_DEFUSE_COUNT, BuyItemPopup::ITEM_DEFUSE,
        [](Board& board) { return board.doDefuse(); }, &GameAnalytic::onBoosterRefuse);
}

// ---- Show and hide ----

void PlayUI::showLossBanner(std::string_view text) {
    if (TextLabel* label = lossBannerText.get()) label->text = std::string(text);
    setActive(lossBanner, true);
}

void PlayUI::show() {
    // Turns only the two bars on, not the play screen's own object; if that is inactive, they stay
    // out of sight.
    gameObject().setChildActive(TOP_BAR, true);
    setActive(bottomButton, true);
}

void PlayUI::hide() {
    gameObject().setChildActive(TOP_BAR, false);
    setActive(bottomButton, false);
}

void PlayUI::showBottomButtons() {
    setActive(bottomButton, true);
    // A reward handed out over the home screen flies to this bar, which the
    // hidden play screen would hide too: show the screen with the bar alone.
    if (gameObject().activeSelf()) return;
    shownForBarOnly_ = true;
    if (GameObject* card = homeAdCard.get(); card && card->activeSelf()) {
        card->setActive(false);
        adCardSetAside_ = true;
    }
    gameObject().setChildActive(TOP_BAR, false);
    setActive(tutorial, false);
    gameObject().setActive(true);
}

void PlayUI::hideBottomButtons() {
    setActive(bottomButton, false);
    if (!shownForBarOnly_) return;
    shownForBarOnly_ = false;
    gameObject().setActive(false);
    if (adCardSetAside_) setActive(homeAdCard, true);
    adCardSetAside_ = false;
}

// ---- Tutorial overlay ----

void PlayUI::showTutText(int32_t index) {
    GameObject* overlay = tutorial.get();
    if (!overlay) return;
    // The two texts exclude each other, and an index other than 0 or 1 hides both.
    overlay->setChildActive(FIRST_TUTORIAL_TEXT, index == 0);
    overlay->setChildActive(SECOND_TUTORIAL_TEXT, index == 1);
}

void PlayUI::hideTutText() {
    GameObject* overlay = tutorial.get();
    if (!overlay) return;
    overlay->setChildActive(FIRST_TUTORIAL_TEXT, false);
    overlay->setChildActive(SECOND_TUTORIAL_TEXT, false);
}

void PlayUI::hideTutorial() {
    setActive(tutorial, false);
}

void PlayUI::clickSkipTutorial() {
    // The report is optional: without an analytics instance the tutorial is still skipped.
    if (AnalyticManager* analytics = scene().instance<AnalyticManager>()) {
        analytics->onEvent("click_skip_tut", true);
    }
    if (Board* board = scene().instance<Board>()) board->skipTutorial();
}

}  // namespace tess
