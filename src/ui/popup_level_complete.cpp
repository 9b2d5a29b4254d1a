/*
 * Runs the end of a level as a chain of delayed steps. For a win, showData records the result and
 * owes all rewards at once; what follows only presents them: the chest count, the chest if one
 * filled, the victory panel, the buttons, the coin flight and leave. canContinue_ opens claiming
 * once the buttons appear, and continueClicked_ closes it at the first claim, whether plain or
 * doubled. Delayed callbacks hold a ComponentRef and do nothing if the popup is gone. A loss goes
 * through showFailed instead, which saves nothing and ends in a replay or the map.
 */
#include "ui/popup_level_complete.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "anim/move_component.h"
#include "audio/audio_manager.h"
#include "economy/play_config.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/skeleton_animation.h"
#include "game/board/board.h"
#include "services/game_analytic.h"
#include "state/owed_record.h"
#include "state/pref_keys.h"
#include "state/saturating_add.h"
#include "state/saved_range.h"
#include "ui/clock_text.h"
#include "ui/count_pulse.h"
#include "ui/gold_coins.h"
#include "ui/play_ui.h"
#include "ui/popup_manager.h"
#include "ui/rewarded_video.h"
#include "ui/ui_manager.h"

namespace tess {
namespace {

void setShown(const ObjectRef& object, bool shown) {
    if (GameObject* live = object.get()) live->setActive(shown);
}

void setText(const ComponentRef<TextLabel>& label, std::string text) {
    if (TextLabel* live = label.get()) live->text = std::move(text);
}

// A panel's banner comes in once, then idles.
void playIntroThenIdle(const GameObject& popup, std::string_view panel) {
    const GameObject* object = popup.findChild(panel);
    GameObject* skeletonObject = object ? object->findChild(PopupLevelComplete::SKELETON) : nullptr;
    SkeletonAnimation* skeleton =
        skeletonObject ? skeletonObject->getComponent<SkeletonAnimation>() : nullptr;
    if (!skeleton) return;
    skeleton->addAnimation(PopupLevelComplete::SKELETON_TRACK, "intro", false, 0);
    skeleton->addAnimation(PopupLevelComplete::SKELETON_TRACK, "idle", true, 0);
}

// Counts a number shown on screen by moving an empty child of `owner` along x
// from `from` to `to`; onChange gets every new x, onEnd the counter object.
// The tween's end action runs before its last change action, which never runs
// once the end destroys the counter, so the end reports `to` itself first.
void countWithObject(GameObject& owner, std::string_view name, float from, float to,
                     std::function<void(float)> onChange, std::function<void(GameObject&)> onEnd) {
    // Both tween actions need onChange, so each keeps its own copy, while onEnd moves into the end
    // action alone. They reach the counter through an ObjectRef, since it can be destroyed before
    // the tween finishes.
    GameObject& counter = owner.scene().createObject(std::string(name), &owner);
    counter.setLocalPosition({from, 0, 0});
    MoveComponent& move = counter.addComponent<MoveComponent>();
    move.setLocalPosition(true);
    const ObjectRef counterRef(&counter);
    move.moveTo({to, 0, 0}, PopupLevelComplete::COUNT_TIME)
        .setChangeAction([counterRef, onChange] {
            if (const GameObject* live = counterRef.get()) onChange(live->localPosition().x);
        })
        .setEndAction([counterRef, to, onChange, onEnd = std::move(onEnd)] {
            GameObject* live = counterRef.get();
            if (!live) return;
            onChange(to);
            onEnd(*live);
        });
}

// Cuts toward zero, so a running count shows a number only once it is fully reached: 3.9 still
// reads 3.
int32_t truncated(float x) {
    return static_cast<int32_t>(std::trunc(x));
}

void showInterWhenLose(const Scene& scene, int32_t level) {
    if (!PlayConfig::showInterWhenLose(level)) return;
    if (AdsManager* ads = scene.instance<AdsManager>()) ads->showInterstitial("");
}

}  // namespace

// Clears the stage for the result: music down, play UI away, and no claim button visible until
// showButtons picks which ones to offer.
void PopupLevelComplete::start() {
    if (AudioManager* audio = scene().instance<AudioManager>()) audio->fadeOutMusic();
    if (PlayUI* playUi = scene().instance<PlayUI>()) playUi->hide();
    setShown(buttonClaimX2, false);
    setShown(buttonJustClaim, false);
    setShown(buttonContinue, false);
}

// The star mark and the victory animation follow star, while the gold follows starCount.
// Everything the player earns is written before the single flush below; the timers started here
// only display it.
void PopupLevelComplete::showData(const BoardJson& level, int32_t star, int32_t starCount,
                                  int32_t comboCount, int32_t playingTime) {
    PrefsStore& prefs = scene().prefs();
    const std::string starKey = keys::starMark(level.index);
    // The mark only ever rises: a stored 2 becomes 3 after a three-star win and stays 2 after a
    // one-star win.
    if (prefs.readInt(starKey, keys::STAR_MARK_DEFAULT) < star) prefs.writeInt(starKey, star);
    currentLevel_ = level.index;

    const int32_t stored = prefs.readInt(keys::CHEST_COLLECT, keys::CHEST_COLLECT_DEFAULT);
    // Keeps the stored progress within 0 to 7, so the target after this win is 1 to 8. A saved 12
    // reads as 7, and this win then fills the chest.
    const int32_t collected = std::clamp(stored, 0, CHEST_COLLECT_COUNT - 1);
    if (collected != stored) {
        logLine("Saved chest progress " + std::to_string(stored) + " out of range; read as " +
                std::to_string(collected));
    }
    targetCollectChest_ = collected + 1;
    currentCollectChest_ = 0;
    // The display starts at 0 and counts up to the target, not from the previous progress.
    writeChestProgress(0);

    setText(levelText, std::to_string(level.index));
    setText(comboCountText, std::to_string(comboCount));
    setText(playingTimeText, clockText(playingTime));
    rewardGold_ = PlayConfig::star2Gold(starCount);
    writeGold();

    gameObject().setChildActive(COMPLETE, true);
    gameObject().setChildActive(FAILED, false);
    gameObject().setChildActive(VICTORY, false);
    gameObject().setChildActive(REWARD, true);

    const ComponentRef<PopupLevelComplete> self(this);
    // The count starts at 0.86 s and takes 0.65 s, so it ends near 1.51 s, before the summary
    // gives way at 2.5 s. Keep that margin when changing any of these times.
    doSmthAfter(CHEST_COUNT_DELAY, [self] {
        if (PopupLevelComplete* popup = self.get()) popup->countUpChest();
    });

    // The win that fills the chest counts its bar up to full, then opens it;
    // the next chest starts from 0.
    chestCollected_ = targetCollectChest_ >= CHEST_COLLECT_COUNT;
    // Drawn here and not when the chest opens, so that its contents are owed within the same flush
    // as the gold.
    if (chestCollected_) drawChest();
    // The result, its gold and its chest are saved in one flush, so the gold
    // shown is the player's whenever the game ends.
    addOwed(prefs, Owed::Gold, rewardGold_);
    // A stored 3 is saved as 4; a stored 7 reaches 8, fills the chest and is saved as 0.
    // targetCollectChest_ keeps the 8 so the bar can still count to full.
    prefs.writeInt(keys::CHEST_COLLECT, chestCollected_ ? 0 : targetCollectChest_);
    prefs.flush();

    // The chest, if any, comes before the victory panel; openChest passes star along so that
    // showVictory gets it either way.
    doSmthAfter(SUMMARY_TIME, [self, star] {
        PopupLevelComplete* popup = self.get();
        if (!popup) return;
        if (popup->chestCollected_) {
            popup->openChest(star);
        } else {
            popup->showVictory(0, star);
        }
    });

    playIntroThenIdle(gameObject(), COMPLETE);
}

// The text takes the whole number from currentCollectChest_, which the caller must set first,
// while the bar takes the fraction: at 3.6 the text is 3/8 and the fill 0.45.
void PopupLevelComplete::writeChestProgress(float progress) {
    setText(chestCollectText,
            std::to_string(currentCollectChest_) + "/" + std::to_string(CHEST_COLLECT_COUNT));
    if (Image* bar = chestCollectProgress.get()) {
        bar->fillAmount = progress / static_cast<float>(CHEST_COLLECT_COUNT);
    }
}

void PopupLevelComplete::countUpChest() {
    switchOnGoldCount();
    const ComponentRef<PopupLevelComplete> self(this);
    countWithObject(
        gameObject(), CHEST_COUNTER, 0, static_cast<float>(targetCollectChest_),
        [self](float x) {
            PopupLevelComplete* popup = self.get();
            if (!popup) return;
            popup->currentCollectChest_ = truncated(x);
            popup->writeChestProgress(x);
        },
        [](GameObject& counter) { counter.destroyAfter(CHEST_COUNTER_LIFETIME); });
}

// The opened count includes this chest and saturates instead of overflowing. The reward must have
// four entries; they stay in chest_ because openChest has to show exactly what was owed here, and
// a second draw could differ.
void PopupLevelComplete::drawChest() {
    PrefsStore& prefs = scene().prefs();
    const int32_t opened = saturatingAdd(
        readSavedCount(prefs, keys::CHEST_OPEN_COUNT, keys::CHEST_OPEN_COUNT_DEFAULT), 1);
    prefs.writeInt(keys::CHEST_OPEN_COUNT, opened);
    chest_ = PlayConfig::getChestReward(opened, scene().random());
    addOwedChest(prefs, chest_[0], chest_[1], chest_[2], chest_[3]);
}

void PopupLevelComplete::openChest(int32_t star) {
    const std::vector<int32_t>& counts = chest_;
    PopupManager* popups = scene().instance<PopupManager>();
    if (!popups) return;
    const ComponentRef<PopupLevelComplete> self(this);
    popups->showChestOpen(counts[0], counts[1], counts[2], counts[3], [self, star] {
        if (PopupLevelComplete* popup = self.get()) popup->showVictory(0, star);
    });
}

void PopupLevelComplete::showVictory(int32_t /*gold*/, int32_t star) {
    gameObject().setChildActive(COMPLETE, false);
    gameObject().setChildActive(VICTORY, true);
    const GameObject* victory = gameObject().findChild(VICTORY);
    if (Animator* animator = victory ? victory->getComponent<Animator>() : nullptr) {
        // Anything other than 3 or 2 plays the one-star state, including 0.
        const std::string_view state = star == 3   ? VICTORY_3STAR
                                       : star == 2 ? VICTORY_2STAR
                                                   : VICTORY_1STAR;
        animator->play(std::string(state));
    }
    if (PopupManager* popups = scene().instance<PopupManager>()) popups->requestShowGoldBar();
    const ComponentRef<PopupLevelComplete> self(this);
    doSmthAfter(BUTTONS_DELAY, [self] {
        if (PopupLevelComplete* popup = self.get()) popup->showButtons();
    });
}

// The choice is made once, at this moment: either the doubled claim with the plain one beside it,
// or Continue alone. Without an AdsManager, without a video ready, or below START_X2_LEVEL, it is
// Continue.
void PopupLevelComplete::showButtons() {
    const AdsManager* ads = scene().instance<AdsManager>();
    const bool offerX2 =
        ads && ads->canShowRewarded() && currentLevel_ >= PlayConfig::START_X2_LEVEL;
    setShown(buttonClaimX2, offerX2);
    setShown(buttonJustClaim, offerX2);
    setShown(buttonContinue, !offerX2);
    if (const GameObject* victory = gameObject().findChild(VICTORY)) {
        victory->setChildActive(BUTTONS, true);
    }
    // Until this is set, clickContinue and clickX2 ignore clicks.
    canContinue_ = true;
}

void PopupLevelComplete::clickContinue() {
    if (!canContinue_ || continueClicked_) return;
    // Set before the coins start, so that a second click or a late video reward cannot start
    // another flight. The gold itself was already owed in showData.
    continueClicked_ = true;
    showFLyingGold(rewardGold_);
}

// Leaves continueClicked_ alone, so a player who drops out of the confirmation or the video can
// still take the plain claim. Levels above END_CONFIRM_X2_LEVEL go straight to the video; earlier
// ones ask first.
void PopupLevelComplete::clickX2() {
    if (!canContinue_ || continueClicked_) return;
    GameAnalytic* analytic = scene().instance<GameAnalytic>();
    if (currentLevel_ > PlayConfig::END_CONFIRM_X2_LEVEL) {
        confirmDoubleGold();
        if (analytic) analytic->onClickX2Gold(currentLevel_);
        return;
    }
    // The confirmation popup reports the confirmation too, before it runs
    // this one: a confirmed double on levels 2-4 is counted twice.
    if (PopupManager* popups = scene().instance<PopupManager>()) {
        const ComponentRef<PopupLevelComplete> self(this);
        // The confirmation shows the total, not the extra: a reward of 50 is offered as 100.
        popups->showX2Gold(2 * rewardGold_, [self] {
            if (PopupLevelComplete* popup = self.get()) popup->confirmDoubleGold();
        });
    }
    if (analytic) analytic->onShowConfirmX2Gold(currentLevel_);
}

void PopupLevelComplete::confirmDoubleGold() {
    if (GameAnalytic* analytic = scene().instance<GameAnalytic>()) analytic->onConfirmX2Gold();
    showRewardedVideoFor(*this, &PopupLevelComplete::doubleGold);
}

void PopupLevelComplete::doubleGold() {
    // A reward that arrives after a claim (late, or a second one) pays nothing:
    // the gold is already on its way and the popup's finish step already set.
    if (continueClicked_) return;
    // Makes leave skip its interstitial, as the player has just watched a video.
    hasShownReward_ = true;
    continueClicked_ = true;
    // The video bought the gold once more.
    addOwed(scene().prefs(), Owed::Gold, rewardGold_);
    // With a reward of 50, showData owed 50 and this adds 50 more. It has to happen before the
    // count below, which raises rewardGold_ itself from 50 to 100.
    scene().prefs().flush();
    switchOnGoldCount();
    const ComponentRef<PopupLevelComplete> self(this);
    countWithObject(
        gameObject(), GOLD_COUNTER, static_cast<float>(rewardGold_),
        2.0f * static_cast<float>(rewardGold_),
        [self](float x) {
            PopupLevelComplete* popup = self.get();
            // Skips frames whose whole number has not changed, so the label is rewritten only when
            // its text differs.
            if (!popup || truncated(x) == popup->rewardGold_) return;
            popup->rewardGold_ = truncated(x);
            popup->writeGold();
        },
        [self](GameObject& counter) {
            counter.destroy();
            PopupLevelComplete* popup = self.get();
            if (!popup) return;
            // rewardGold_ is read when the pause ends. By then the counter's end has reported the
            // exact target, so the full doubled sum flies.
            popup->doSmthAfter(FLY_AFTER_COUNT, [self] {
                if (PopupLevelComplete* live = self.get()) live->showFLyingGold(live->rewardGold_);
            });
        });
}

void PopupLevelComplete::writeGold() {
    setText(goldText, std::string("+").append(std::to_string(rewardGold_)));
}

// The pulse sits on the gold label's own object; without the label or the component nothing
// happens.
void PopupLevelComplete::switchOnGoldCount() {
    const TextLabel* label = goldText.get();
    if (CountPulse* pulse = label ? label->gameObject().getComponent<CountPulse>() : nullptr) {
        pulse->setEnabled(true);
    }
}

// Shared end of both claims: it sends the coins and, half a second after they land, calls leave.
// The sum given is what flies; nothing is added to the owed record here.
void PopupLevelComplete::showFLyingGold(int32_t gold) {
    const ComponentRef<PopupLevelComplete> self(this);
    auto landed = [self] {
        if (PopupLevelComplete* popup = self.get()) {
            popup->doSmthAfter(LEAVE_AFTER_LANDING, [self] {
                if (PopupLevelComplete* live = self.get()) live->leave();
            });
        }
    };
    UIManager* ui = scene().instance<UIManager>();
    if (!ui) {
        // With no UIManager there are no coins to wait for, so the landing step runs directly and
        // the popup still leaves.
        landed();
        return;
    }
    // Coins and popups share the one world camera, so the icon's world
    // position is where the coins appear on screen.
    const GameObject* icon = goldImage.get();
    const Vec3 from = icon ? icon->worldPosition() : gameObject().worldPosition();
    // With no coin to land, nothing else saves the balance.
    if (goldCoinValues(gold).empty()) ui->saveData();
    ui->payGoldInCoins(from, gold, landed);
}

// Undoes what the win set up: the gold bar requested in showVictory is released and the music
// lowered in start comes back.
void PopupLevelComplete::leave() {
    hide();
    if (!hasShownReward_ && PlayConfig::showInterWhenWin(currentLevel_)) {
        if (AdsManager* ads = scene().instance<AdsManager>()) ads->showInterstitial("");
    }
    PopupManager* popups = scene().instance<PopupManager>();
    if (popups) popups->requestHideGoldBar();
    // The same threshold that first allows the doubled claim also decides the way out: below it
    // play goes on to the next level, from it on the map opens. Changing the constant moves both.
    if (currentLevel_ < PlayConfig::START_X2_LEVEL) {
        if (Board* board = scene().instance<Board>()) board->nextLevel();
    } else if (popups) {
        popups->showMap();
    }
    if (AudioManager* audio = scene().instance<AudioManager>()) audio->fadeInMusic();
}

void PopupLevelComplete::showFailed(int32_t level) {
    // Kept for the replay and map buttons, which use it to decide on an interstitial.
    currentLevel_ = level;
    gameObject().setChildActive(COMPLETE, false);
    gameObject().setChildActive(VICTORY, false);
    gameObject().setChildActive(REWARD, false);
    gameObject().setChildActive(FAILED, true);
    const Board* board = scene().instance<Board>();
    // Without a board or a label the text stays as it was.
    if (TextLabel* cause = failedCauseText.get(); cause && board) {
        cause->text = std::string(lossCauseText(board->lossCause));
    }
    playIntroThenIdle(gameObject(), FAILED);
}

void PopupLevelComplete::clickReplay() {
    hide();
    showInterWhenLose(scene(), currentLevel_);
    // Brings back the play UI that start hid, before the board is reset for the same level.
    if (UIManager* ui = scene().instance<UIManager>()) ui->showPlay();
    if (PlayUI* playUi = scene().instance<PlayUI>()) playUi->show();
    // The music stays lowered until the next win's finish step brings it up.
    if (Board* board = scene().instance<Board>()) board->resetGame();
}

void PopupLevelComplete::clickShowMap() {
    hide();
    showInterWhenLose(scene(), currentLevel_);
    // The map starts a new track, which restores the music.
    if (PopupManager* popups = scene().instance<PopupManager>()) popups->showMap();
}

}  // namespace tess
