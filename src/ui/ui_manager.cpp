/*
 * Switches between the home and play screens, forwards popup requests to PopupManager and keeps
 * the gold balance. Gold won travels as coins: payGoldInCoins splits the amount, showFlyingGold
 * flies each coin, and credit adds its value on landing. credit changes memory only; saveData
 * later writes the balance and takes the same gold off the owed record in one flush. Gold that was
 * credited but not saved when the game ends is thus still owed, and onFinishLoading pays what is
 * owed at the next start.
 */
#include "ui/ui_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "anim/chase_component.h"
#include "anim/move_component.h"
#include "audio/audio_manager.h"
#include "audio/sound_effects.h"
#include "audio/sound_names.h"
#include "economy/home_screen_controller.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/board/board.h"
#include "state/pref_keys.h"
#include "state/saturating_add.h"
#include "state/saved_range.h"
#include "ui/gold_coins.h"
#include "ui/level_label.h"
#include "ui/notice_popup.h"
#include "ui/owed_rewards.h"
#include "ui/play_ui.h"
#include "ui/popup_manager.h"

namespace tess {
namespace {

void setShown(const ObjectRef& object, bool shown) {
    if (GameObject* live = object.get()) live->setActive(shown);
}

int32_t unlockedLevel(const PrefsStore& prefs) {
    return readUnlockedLevel(prefs);
}

}  // namespace

void UIManager::awake() {
    scene().setInstance<UIManager>(this);
}

// Shows only the loading view until onFinishLoading swaps it for the rest.
void UIManager::start() {
    targetFrameRate = TARGET_FRAME_RATE;
    scene().setInstance<UIManager>(this);
    gameObject().setChildActive(LOADING, true);
    gameObject().setChildActive(ALL, false);
    // A negative balance from the store would make every price look unaffordable forever.
    currentGold_ =
        std::max(scene().prefs().readInt(keys::CURRENT_GOLD, keys::CURRENT_GOLD_DEFAULT), 0);
    writeGoldText();
}

void UIManager::onFinishLoading() {
    gameObject().setChildActive(LOADING, false);
    gameObject().setChildActive(ALL, true);
    setShown(board, true);
    // Before the first screen, whose daily reward may owe something new.
    const OwedPayout leftOver = payAllOwed(scene());
    if (scene().prefs().readInt(keys::TUT_FINISH, keys::TUT_FINISH_DEFAULT) == 1) {
        showHome();
    } else {
        showTutorial();
    }
    // Announced last, so the notice opens with the first screen already chosen.
    announceOwedPayout(scene(), leftOver);
}

// Safe to call from any screen, since it sets each part's visibility outright. The label and the
// controller are refreshed on each call because the unlocked level may have changed during play.
void UIManager::showHome() {
    if (TextLabel* label = playNowText.get())
        label->text = levelLabel(unlockedLevel(scene().prefs()));
    setShown(home, true);
    setShown(play, false);
    setShown(bgTop, false);
    setShown(board, false);
    if (PopupManager* popups = scene().instance<PopupManager>()) popups->requestShowGoldBar();
    if (HomeScreenController* controller =
            home ? home->getComponent<HomeScreenController>() : nullptr) {
        controller->updateAll();
    }
    if (PlayUI* playUi = scene().instance<PlayUI>()) playUi->hideBottomButtons();
}

// Mirrors showHome for the screens and the gold bar, but does not touch PlayUI's bottom buttons.
void UIManager::showPlay() {
    setShown(home, false);
    setShown(play, true);
    setShown(bgTop, true);
    setShown(board, true);
    if (PopupManager* popups = scene().instance<PopupManager>()) popups->requestHideGoldBar();
}

// The tutorial is level 0, played on the ordinary play screen, which has to be up first.
void UIManager::showTutorial() {
    showPlay();
    if (Board* level = scene().instance<Board>()) level->playLevel(0);
}

// Loads the level before opening its target popup, so a level that cannot be loaded leads to a
// notice instead. The screen does not change to play here.
void UIManager::playNow() {
    Board* level = scene().instance<Board>();
    PopupManager* popups = scene().instance<PopupManager>();
    if (!level || !popups) return;
    const int32_t index = unlockedLevel(scene().prefs());
    if (const std::optional<BoardJson> record = level->loadLevel(index)) {
        popups->showLevelTarget(*record);
    } else {
        onLevelUnavailable(index);
    }
}

void UIManager::onLevelUnavailable(int32_t level) {
    showHome();
    if (PopupManager* popups = scene().instance<PopupManager>()) {
        popups->showNotice(levelUnavailableText(level));
    }
}

// This and the next five methods only ask PopupManager for a popup and leave the screen behind it
// alone.
void UIManager::showMap() {
    if (PopupManager* popups = scene().instance<PopupManager>()) popups->showMap();
}

void UIManager::showSpin() {
    if (PopupManager* popups = scene().instance<PopupManager>()) popups->showSpin();
}

void UIManager::showFreeGold() {
    if (PopupManager* popups = scene().instance<PopupManager>()) popups->showFreeGold();
}

void UIManager::showUnlimitedTime() {
    if (PopupManager* popups = scene().instance<PopupManager>()) popups->showUnlimitedTime();
}

void UIManager::showNoads() {
    if (PopupManager* popups = scene().instance<PopupManager>()) popups->showNoads();
}

void UIManager::showSetting() {
    if (PopupManager* popups = scene().instance<PopupManager>()) popups->showSetting();
}

// Subtracts in 64 bits and clamps, so spending 80 from a balance of 50 leaves 0 and nothing wraps.
// The save also covers coins credited so far by a payout still in flight.
void UIManager::minusGold(int32_t gold) {
    const int64_t left = static_cast<int64_t>(currentGold_) - gold;
    currentGold_ =
        static_cast<int32_t>(std::clamp<int64_t>(left, 0, std::numeric_limits<int32_t>::max()));
    writeGoldText();
    saveData();
}

void UIManager::saveData() {
    PrefsStore& prefs = scene().prefs();
    // The balance and what it received from the owed record, in one flush.
    markReceived(prefs, Owed::Gold, unsavedReceived_);
    // Without this reset the next save would take the same gold off the owed record a second time.
    unsavedReceived_ = 0;
    prefs.writeInt(keys::CURRENT_GOLD, currentGold_);
    prefs.flush();
}

// Gold that arrives without coins: credited and saved in one step.
void UIManager::receiveGold(int32_t gold) {
    credit(gold);
    saveData();
}

// Leaves saving to the caller. The balance stops at the integer limit and never drops below 0,
// while unsavedReceived_ counts the full value, so gold that does not fit is still marked as
// received.
void UIManager::credit(int32_t value) {
    currentGold_ = std::max(saturatingAdd(currentGold_, value), 0);
    unsavedReceived_ = saturatingAdd(unsavedReceived_, value);
    writeGoldText();
}

void UIManager::writeGoldText() {
    if (TextLabel* label = goldText.get()) label->text = std::to_string(currentGold_);
}

// Without a counter the coin lands where it starts.
Vec3 UIManager::coinLandingPoint(Vec3 from) const {
    // The counter and the coins share the one world camera, so the counter's
    // world position is where a coin lands on screen.
    const GameObject* target = goldTarget.get();
    return target ? target->worldPosition() : from;
}

// Flies one coin worth value and runs endAction after the credit. The coin chases an invisible
// target that slides onto the counter, which bends its path. With no template the gold is credited
// at once and endAction still runs.
void UIManager::showFlyingGold(Vec3 from, int32_t value, std::function<void()> endAction) {
    if (!flyingGoldTemplate) {
        logLine("No flying coin template: " + std::to_string(value) + " gold credited at once");
        credit(value);
        if (endAction) endAction();
        return;
    }
    Scene& world = scene();
    const Vec3 to = coinLandingPoint(from);
    const float swing = (ChaseComponent::getAngle(to, from) - COIN_SWING_ANGLE) * DEG_TO_RAD;
    const float distance = std::hypot(from.x - to.x, from.y - to.y);

    GameObject& coin = world.instantiate(flyingGoldTemplate, "FlyingGold");
    coin.setWorldPosition(from);

    GameObject& chaseTarget = world.createObject("FlyingGoldTarget");
    // The target starts twice as far from the counter as the coin, turned by the swing angle: a
    // coin 3 units away gets a target 6 units away.
    chaseTarget.setWorldPosition(to + Vec3{std::cos(swing), std::sin(swing), 0} * (2 * distance));
    chaseTarget.addComponent<MoveComponent>().moveTo(to, COIN_SWING_TIME);
    chaseTarget.destroyAfter(CHASE_TARGET_LIFETIME);

    ChaseComponent* chase = coin.getComponent<ChaseComponent>();
    if (!chase) chase = &coin.addComponent<ChaseComponent>();
    const ComponentRef<UIManager> self(this);
    const ObjectRef coinRef(&coin);
    // Shared through a pointer because land is copied, once for the chase and once for the timer;
    // a flag held by value would be separate in each copy and the coin could pay twice.
    auto landed = std::make_shared<bool>(false);
    const std::function<void()> land = [self, coinRef, value, landed,
                                        endAction = std::move(endAction)] {
        if (*landed) return;
        *landed = true;
        if (GameObject* coinObject = coinRef.get()) coinObject->destroy();
        // Credits before endAction, because the last coin's endAction saves and must include this
        // value.
        if (UIManager* ui = self.get()) ui->credit(value);
        if (endAction) endAction();
    };
    chase->startChase(&chaseTarget, COIN_CHASE_VELOCITY, COIN_CHASE_TYPE, land);
    // The gold was won: a coin that has not arrived when its chase target
    // goes is credited all the same.
    doSmthAfter(CHASE_TARGET_LIFETIME, land);
}

// Sends the amount as a row of coins and runs endAction when the last one has landed. An amount
// that yields no coins runs endAction at once, with no sound and no save.
void UIManager::payGoldInCoins(Vec3 from, int32_t amount, std::function<void()> endAction) {
    const std::vector<int32_t> coins = goldCoinValues(amount);
    if (coins.empty()) {
        if (endAction) endAction();
        return;
    }
    const ComponentRef<UIManager> self(this);
    // Only the last coin carries this, so a payout saves once rather than for each coin. It holds
    // a reference instead of this, so endAction runs even when the manager has gone.
    const std::function<void()> finish = [self, endAction = std::move(endAction)] {
        if (UIManager* ui = self.get()) {
            playEffect(ui->scene(), sound::COIN_BLAST);
            ui->saveData();
        }
        if (endAction) endAction();
    };
    for (size_t i = 0; i < coins.size(); ++i) {
        const bool last = i + 1 == coins.size();
        auto launch = [this, from, value = coins[i],
                       end = last ? finish : std::function<void()>{}] {
            playEffect(scene(), sound::COIN_UP);
            showFlyingGold(from, value, end);
        };
        // The first coin leaves now; a delayed action would wait a frame.
        if (i == 0) {
            launch();
        } else {
            // Coin i leaves i intervals after the first, so the third one waits two.
            doSmthAfter(COIN_INTERVAL * static_cast<float>(i), launch);
        }
    }
}

// The background is the parent of bgDown; null when bgDown is unset or gone.
GameObject* UIManager::getBackground() const {
    const GameObject* down = bgDown.get();
    return down ? down->parent() : nullptr;
}

}  // namespace tess
