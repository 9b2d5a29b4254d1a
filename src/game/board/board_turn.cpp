// The turn cycle: taps, matches, the start of every turn, the per-frame tick
// and the end of a level.
#include <string>

#include "audio/audio_manager.h"
#include "audio/sound_effects.h"
#include "audio/sound_names.h"
#include "engine/drawables.h"
#include "engine/game_object.h"
#include "engine/keys.h"
#include "engine/log.h"
#include "game/board/board.h"
#include "services/analytic_manager.h"
#include "services/game_analytic.h"
#include "state/pref_keys.h"
#include "state/saturating_add.h"
#include "state/saved_range.h"

namespace tess {
namespace {

// Carries a level from tap to tap. onClickPiece selects a tile or joins it to the selected one; a
// joined pair leaves the map, and onNewTurn then either finishes an empty board or lets the tiles
// settle and repairs a stuck one. Between taps, update runs the combo, playing-time and suggestion
// clocks. While turnLocked is set, both taps and those clocks stand still. outcome decides the
// end: once a level is won or lost, the opposite result is ignored.
constexpr float VICTORY_POPUP_DELAY = 1.5f;
constexpr float FAILURE_POPUP_DELAY = 2.0f;
constexpr float REMOVED_TILE_LIFETIME = 2.0f;
constexpr float REPAIR_GLIDE_DELAY = 0.3f;
constexpr int32_t LAST_DEBUG_LEVEL = 100;

// Pair counts on the first two levels that mark the new player's progress.
bool isFirstEatMilestone(int32_t count) {
    return count == 1 || count == 5 || count == 10 || count == 20 || count == 30;
}

}  // namespace

bool Board::isTutorialShown() const {
    const GameObject* tutorial = gameObject().findChild("Tutorial");
    return tutorial && tutorial->activeSelf();
}

void Board::onClickPiece(Piece* piece) {
    // A removed tile stays on screen, and touchable, for its disappear animation.
    if (!map.holds(piece) || popupHovering() || turnLocked) return;
    // The remove and change modes edit the tapped tile's number and return, so they touch neither
    // the selection nor the turn or combo.
    if (clickType != CLICK_CHOOSE && clickType != CLICK_SWAP) {
        if (clickType == CLICK_REMOVE) {
            piece->setNumber(NUMBER_NONE);
        } else if (clickType == CLICK_CHANGE) {
            int32_t v = piece->number + 1;
            // Numbers cycle below COLOR: a tile at COLOR - 1 steps to COLOR and wraps to
            // NUMBER_ROCKET.
            if (v >= COLOR) v = NUMBER_ROCKET;
            piece->setNumber(v);
        }
        return;
    }
    if (isTutorialShown() && !piece->isFocusTutorial) return;

    Piece* focus = currentFocus.get();
    // Tested before the numbers are compared, because a tile would otherwise match itself.
    if (focus == piece) {
        piece->unFocus();
        currentFocus.reset();
        return;
    }
    if (!focus) {
        currentFocus = piece;
        piece->doFocus();
        return;
    }
    focus->unFocus();
    if (clickType == CLICK_SWAP) {
        const int32_t r1 = focus->row, c1 = focus->col;
        map.set(r1, c1, piece);
        // This relies on map.set leaving a piece's own row and col alone: piece's old cell is read
        // after piece was stored in the other one.
        map.set(piece->row, piece->col, focus);
        currentFocus.reset();
        doArrange(true);
        return;
    }
    // A tile with another number is no mistake: the selection just moves to it.
    if (focus->number != piece->number) {
        currentFocus = piece;
        piece->doFocus();
        return;
    }

    if (const std::optional<Way> way = findWay(*focus, *piece, false)) {
        drawWay(*way);
        if (piece->number == NUMBER_ROCKET) launchRockets(focus, piece);
        // Taps are refused while turnLocked is set, so a true value here was set during this
        // match. Such a match does not start the next turn below.
        const bool rocketsFlying = turnLocked;
        destroyPiece(focus, true);
        destroyPiece(piece, true);

        // A chain starts from -1. Its first match plays the plain sound and moves the index to 0,
        // the second calls onCombo(0), and the fourth raises the index to 3, which shows the
        // timer.
        if (comboIndex < 0) {
            playEffect(scene(), sound::COMBO);
        } else {
            onCombo(comboIndex);
        }
        ++comboIndex;
        comboTime = COMBO_DURATION;
        ++comboCount;
        if (GameObject* timer = comboTimer.get()) timer->setActive(comboIndex > 2);

        ++eatCoupleCount;
        // The fifth pair on level 1 sends "level1_first_eat_5"; the fourth sends nothing.
        if ((levelIndex == 1 || levelIndex == 2) && isFirstEatMilestone(eatCoupleCount)) {
            if (AnalyticManager* analytics = scene().instance<AnalyticManager>()) {
                analytics->onEvent("level" + std::to_string(levelIndex) + "_first_eat_" +
                                       std::to_string(eatCoupleCount),
                                   true);
            }
        }
        if (!rocketsFlying) onNewTurn();
        resetWaitSuggestTime();
    } else {
        // The pair is already refused. This second search, with the fail flag set, only supplies a
        // path to draw; no tile is removed and no turn starts.
        if (const std::optional<Way> failed = findWay(*focus, *piece, true)) drawWay(*failed);
        playEffect(scene(), sound::SELECT_WRONG);
        hapticTap(scene());
    }
    currentFocus.reset();
}

// Empties the cell at once, even when the object lives on for its animation, so the turn that
// follows already sees the gap. The selection is dropped first so that it does not keep pointing
// at a removed tile.
void Board::destroyPiece(Piece* piece, bool eat) {
    if (!piece) return;
    if (currentFocus.get() == piece) {
        piece->unFocus();
        currentFocus.reset();
    }
    // Searches by pointer instead of using the piece's row and col, so the result does not depend
    // on those being current.
    for (int32_t r = 0; r < map.rows(); ++r) {
        for (int32_t c = 0; c < map.cols(); ++c) {
            if (map.at(r, c) == piece) map.clear(r, c);
        }
    }
    if (eat) {
        piece->showDisappear();
        piece->gameObject().destroyAfter(REMOVED_TILE_LIFETIME);
    } else {
        piece->gameObject().destroy();
    }
}

void Board::onNewTurn() {
    // Raised first: the tutorial step, directions and bombs below are all matched against the new
    // number.
    ++turn;
    logLine("onNewTurn " + std::to_string(turn));
    // Hidden before runTutorialStep, which shows it again if this turn has a step.
    if (GameObject* tutorial = gameObject().findChild("Tutorial")) tutorial->setActive(false);
    if (boardData.index == 0) runTutorialStep();

    bool anyTile = false;
    for (int32_t r = 0; r < map.rows() && !anyTile; ++r) {
        for (int32_t c = 0; c < map.cols() && !anyTile; ++c) anyTile = map.at(r, c) != nullptr;
    }
    if (ROW * COL < 1 || !anyTile) {
        onFinishLevel();
    } else {
        // Called before the direction loop below, so an entry with startTurn 3 is not yet in dir
        // when turn 3 calls doDir.
        const float shiftTime = doDir();
        doSmthAfter(shiftTime, [this] {
            // A rocket pair matched before this turn settled is still flying:
            // the turn its second landing starts settles the board and unlocks it.
            if (rocketsFlying_) return;
            // Runs after the shift time but before the unlock, so the stuck check comes before
            // taps return.
            repairIfStuck();
            turnLocked = false;
        });
    }

    for (const DirJson& entry : boardData.dirs) {
        // There is no break, so the last of several entries for one turn wins.
        if (entry.startTurn == turn) dir = entry.value;
    }
    for (size_t k = 0; k < boardData.bombs.size(); ++k) {
        const BombJson& bomb = boardData.bombs[k];
        logLine("CheckAddBomb " + std::to_string(k) + " " + std::to_string(bomb.startTurn) + " " +
                std::to_string(turn));
        if (bomb.startTurn == turn) addBomb(bomb.duration);
    }
}

void Board::repairIfStuck() {
    if (!checkNeedSwap()) return;
    ++stuckRepairs;
    shuffleUntilMovable(true, false);
    doSmthAfter(REPAIR_GLIDE_DELAY, [this] { doArrange(true); });
}

void Board::onKeyDown(int key) {
    if (!debugKeysEnabled) return;
    if (key == key::RIGHT_ARROW) {
        // Right wraps from 100 to 1, while left stops at 0.
        playLevel(levelIndex + 1 > LAST_DEBUG_LEVEL ? 1 : levelIndex + 1);
    } else if (key == key::LEFT_ARROW) {
        playLevel(std::max(levelIndex - 1, 0));
    }
}

void Board::update(float dt) {
    const bool standingStill = popupHovering();
    // Told on each frame, before the early return, so the clock also learns when the popup has
    // gone. A locked turn alone does not hold it.
    if (SwayClock* clock = swayClock_.get()) clock->hold(standingStill);
    if (standingStill || turnLocked) return;
    if (comboTime > 0) {
        comboTime -= dt;
        GameObject* timer = comboTimer.get();
        if (comboTime <= 0) {
            // Back to -1, so the next match opens a new chain. With comboTime no longer positive,
            // this runs once per chain.
            comboIndex = -1;
            if (timer) timer->setActive(false);
        } else if (GameObject* progress = timer ? timer->findChild("Progress") : nullptr) {
            if (auto* image = progress->getComponent<Image>()) {
                image->fillAmount = comboTime / COMBO_DURATION;
            }
        }
    }
    playingTime += dt;
    if (waitSuggestTime > 0) {
        waitSuggestTime -= dt;
        if (waitSuggestTime <= 0) {
            doSuggest(false);
            resetWaitSuggestTime();
        }
    }
}

void Board::onFinishLevel() {
    // A lost level still takes taps until its failure popup; clearing it then wins nothing.
    if (outcome == LevelOutcome::Lost) return;
    outcome = LevelOutcome::Won;
    // No chain goes on past the last pair.
    if (GameObject* timer = comboTimer.get()) timer->setActive(false);
    if (boardData.index != 0) {
        PrefsStore& prefs = scene().prefs();
        // Winning level 7 with 7 unlocked stores 8; replaying level 3 then writes nothing, so
        // progress never moves back here.
        if (levelIndex >= readUnlockedLevel(prefs)) {
            prefs.writeInt(keys::LEVEL_UNLOCKED, saturatingAdd(levelIndex, 1));
            prefs.flush();
        }
        doSmthAfter(VICTORY_POPUP_DELAY, [this] { showLevelCompleteAfterStars(); });
    } else {
        skipTutorial();
    }
    if (GameAnalytic* analytic = scene().instance<GameAnalytic>()) {
        analytic->onCompleteLevel(boardData.index);
    }
}

// The stars of a long last path are still on their way after 1.5 s; the popup
// reports the bar, so it waits for them rather than lose their value.
void Board::showLevelCompleteAfterStars() {
    // References to stars that are gone test false and are dropped; otherwise the list would never
    // empty and the popup would never come.
    std::erase_if(starsInFlight_, [](const ObjectRef& star) { return !star; });
    if (!starsInFlight_.empty()) {
        doSmthAfter(0, [this] { showLevelCompleteAfterStars(); });
        return;
    }
    if (GameObject* timer = comboTimer.get()) timer->setActive(false);
    clearStars();
    // The cast drops the fraction: 83.9 seconds are reported as 83.
    if (onVictoryDue) onVictoryDue(boardData, comboCount, static_cast<int32_t>(playingTime));
}

void Board::onGameOver(LossCause cause) {
    // The timer may run out while a won level waits for its victory popup.
    if (outcome == LevelOutcome::Won) return;
    // The first cause stands: a bomb that goes off as the time runs out was first or not.
    const bool firstLoss = outcome != LevelOutcome::Lost;
    if (firstLoss) lossCause = cause;
    outcome = LevelOutcome::Lost;
    if (firstLoss && onLost) onLost(cause);
    // Copied now so that the delayed callback reports the lost level even if boardData has changed
    // by then.
    const int32_t index = boardData.index;
    if (GameAnalytic* analytic = scene().instance<GameAnalytic>()) analytic->onFailLevel(index);
    doSmthAfter(FAILURE_POPUP_DELAY, [this, index] {
        clearStars();
        if (onFailureDue) onFailureDue(index);
    });
}

}  // namespace tess
