/*
 * Decides which home screen offers are due by comparing saved time stamps with the scene's clock.
 * updateAll is the entry point: it sets the buttons and the spin badge, then checks the daily
 * reward and fills the stage header. The spin and gold checks only read their stamps, which
 * onFreeSpin and onFreeGold renew, while the daily check renews its own stamp as it runs.
 */
#include "economy/home_manager.h"

#include <algorithm>
#include <string>

#include "economy/epoch_seconds.h"
#include "economy/play_config.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "state/pref_keys.h"
#include "state/saturating_add.h"
#include "state/saved_range.h"

namespace tess {
namespace {

void setShown(const ObjectRef& object, bool shown) {
    if (GameObject* live = object.get()) live->setActive(shown);
}

// Day 1 to 7 of the cycle. A stored index is used as it is, so a negative one
// still lands on a day of the cycle.
int32_t cycleDay(int32_t index) {
    const int32_t days = HomeManager::DAILY_REWARD_DAYS;
    // Index 0 gives day 1 and index 8 gives day 2. In C++ -1 % 7 is -1, so adding 7 before the
    // second remainder turns it into 6, which is day 7.
    return (index % days + days) % days + 1;
}

}  // namespace

void HomeManager::awake() {
    scene().setInstance<HomeManager>(this);
}

void HomeManager::start() {
    scene().setInstance<HomeManager>(this);
}

void HomeManager::updateAll() {
    setShown(buttonNoads, true);
    // Only the badge child follows the timer here, whereas the free-gold button itself is hidden
    // until its offer is due.
    if (GameObject* spin = buttonSpin.get()) spin->setChildActive(NOTIFY, hasSpinFree());
    setShown(buttonFreeGold, hasFreeGold());
    setShown(buttonUnlimitTime, true);
    checkDailyReward();
    updateStage();
}

bool HomeManager::intervalPassed(std::string_view key, int32_t defaultValue,
                                 int32_t interval) const {
    const int32_t last = scene().prefs().readInt(key, defaultValue);
    // The comparison is strict, so a gap of exactly the interval is still too short. A clock set
    // back behind the stamp gives a negative gap, which also reads as not passed.
    return secondsBetween(last, epochSeconds(scene().clock())) > interval;
}

bool HomeManager::hasSpinFree() const {
    return intervalPassed(keys::LAST_FREE_SPIN, keys::LAST_FREE_SPIN_DEFAULT,
                          PlayConfig::FREE_SPIN_INTERVAL);
}

bool HomeManager::hasFreeGold() const {
    return intervalPassed(keys::LAST_FREE_GOLD, keys::LAST_FREE_GOLD_DEFAULT,
                          PlayConfig::FREE_GOLD_INTERVAL);
}

// Restarts an offer's wait from this moment; the flush follows at once so that the stamp does not
// wait for a later save.
void HomeManager::stampNow(std::string_view key) {
    PrefsStore& prefs = scene().prefs();
    prefs.writeInt(key, epochSeconds(scene().clock()));
    prefs.flush();
}

void HomeManager::onFreeSpin() {
    stampNow(keys::LAST_FREE_SPIN);
}

void HomeManager::onFreeGold() {
    stampNow(keys::LAST_FREE_GOLD);
}

void HomeManager::checkDailyReward() {
    logLine("checkDailyReward");
    PrefsStore& prefs = scene().prefs();
    // Read once, so the moment that is judged is also the moment that gets stamped.
    const int32_t now = epochSeconds(scene().clock());
    const int32_t last = prefs.readInt(keys::LAST_DAILY_REWARD, keys::LAST_DAILY_REWARD_DEFAULT);
    // The first day of play only sets the check point.
    if (last == 0) {
        logLine("checkDailyReward first checkpoint");
        prefs.writeInt(keys::LAST_DAILY_REWARD, now);
        prefs.flush();
        return;
    }
    const int32_t elapsed = secondsBetween(last, now);
    // Unlike intervalPassed, the exact interval counts here: 86399 seconds return, 86400 go on to
    // the reward.
    if (elapsed < DAILY_REWARD_INTERVAL) {
        logLine("checkDailyReward time " + std::to_string(elapsed));
        return;
    }
    const int32_t lastIndex =
        prefs.readInt(keys::LAST_DAILY_REWARD_INDEX, keys::LAST_DAILY_REWARD_INDEX_DEFAULT);
    // One step per opening, however many days went by, so days away skip no reward. The saturating
    // add keeps a huge stored index from overflowing.
    const int32_t index = saturatingAdd(lastIndex, 1);
    logLine("checkDailyReward day " + std::to_string(index));
    // The callback runs before the store changes, so while it runs the prefs still hold the
    // previous stamp and index.
    if (onDailyRewardDue) onDailyRewardDue(cycleDay(index));
    // Stamped on opening, not on claiming: a popup left unclaimed is not offered again.
    prefs.writeInt(keys::LAST_DAILY_REWARD, now);
    // Stored as a running count, not as a day from 1 to 7; cycleDay does the wrapping.
    prefs.writeInt(keys::LAST_DAILY_REWARD_INDEX, index);
    prefs.flush();
}

void HomeManager::updateStage() {
    auto* header = dynamic_cast<HomeStageHeader*>(homeStage_.get());
    // The header and the catalogue are both needed; with either one absent the stage display is
    // left as it was.
    if (!header || !stageCatalog) return;
    const int32_t unlocked = readUnlockedLevel(scene().prefs());
    const StagePosition position = stageCatalog->getCurrentStage(unlocked);
    header->setHomeData(stageCatalog->getStageName(position.stage),
                        stageCatalog->getStageSkin(position.stage), position.levelInStage,
                        position.levelCount);
}

}  // namespace tess
