/*
 * Decides which analytics events go out and remembers them in the scene's prefs. Both onEvent
 * overloads check the stored mark for one-time events, pass the event to NativeManager if it is
 * there, then mark it. The update loop raises play-time milestones and checkRetention the first
 * day change, both through onEvent. Remote values take a separate path to the ad-tuning target.
 */
#include "services/analytic_manager.h"

#include <chrono>
#include <optional>

#include "engine/log.h"
#include "engine/scene.h"
#include "services/remote_values.h"
#include "state/pref_keys.h"
#include "state/saturating_add.h"
#include "state/saved_range.h"

namespace tess {
namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;
// Stored before the game has ever run.
constexpr int32_t NEVER_SEEN_DAY = -2;

// Day of the year, 1 to 366, of a local time in seconds since 1970.
int32_t dayOfYear(int64_t localSeconds) {
    using namespace std::chrono;
    // Floor division, so times before 1970 still land on their own day.
    int64_t days = localSeconds / SECONDS_PER_DAY;
    // Division rounds toward zero: -1 / 86400 is 0 with remainder -1, so the day drops to -1,
    // which is 31 December 1969, day 365.
    if (localSeconds % SECONDS_PER_DAY < 0) --days;
    const sys_days date{std::chrono::days{days}};
    const year_month_day ymd{date};
    const sys_days firstOfYear{ymd.year() / January / 1};
    return static_cast<int32_t>((date - firstOfYear).count()) + 1;
}

}  // namespace

void AnalyticManager::awake() {
    scene().setInstance<AnalyticManager>(this);
}

void AnalyticManager::start() {
    scene().setInstance<AnalyticManager>(this);
    checkRetention();
}

bool AnalyticManager::checkEvent(const std::string& e) const {
    // A name never stored reads as 0 and counts as unsent; only a stored 1 blocks it.
    return scene().prefs().readInt(keys::withSuffix(keys::EVENT_SENT_PREFIX, e), 0) != 1;
}

bool AnalyticManager::sendAllowed(const std::string& e, bool oneTime) const {
    return !oneTime || checkEvent(e);
}

void AnalyticManager::onEvent(const std::string& e, bool oneTime) {
    if (!sendAllowed(e, oneTime)) return;
    if (NativeManager* native = nativeManager.get()) native->sendEvent(e);
    markSent(e, oneTime);
}

void AnalyticManager::onEvent(const std::string& e, const EventParams& agrs, bool oneTime) {
    if (!sendAllowed(e, oneTime)) return;
    if (NativeManager* native = nativeManager.get()) native->sendEvent(e, agrs);
    markSent(e, oneTime);
}

// Every send marks the event, so a later one-time send of the same name is dropped.
void AnalyticManager::markSent(const std::string& e, bool oneTime) {
    PrefsStore& prefs = scene().prefs();
    prefs.writeInt(keys::withSuffix(keys::EVENT_SENT_PREFIX, e), 1);
    prefs.flush();
    logLine("OnEvent " + e + " " + (oneTime ? "True" : "False"));
}

void AnalyticManager::setUserProperties(const std::string& name, const std::string& value) {
    if (NativeManager* native = nativeManager.get()) native->setUserProperties(name, value);
}

AdTuning* AnalyticManager::adTuning() const {
    // Component and AdTuning are unrelated bases, so it takes a dynamic_cast to cross between
    // them. A destroyed target reads as null and stays null through the cast.
    return dynamic_cast<AdTuning*>(adTuning_.get());
}

void AnalyticManager::onRemoteConfig(std::string_view key, std::string_view value) {
    // This filter has to come first: the range lookup below is dereferenced unchecked, so a key
    // added here needs a range in remoteKeyRange too.
    if (key != "banner_interval" && key != "inter_interval" && key != "banner_collap") return;
    const std::optional<int32_t> number = parseRemoteWholeNumber(value, *remoteKeyRange(key));
    if (!number) {
        logWarning("abc remote value of " + std::string(key) + " refused, default kept: '" +
                   clipForLog(value) + "'");
        return;
    }
    AdTuning* target = adTuning();
    if (!target) return;
    if (key == "banner_interval") {
        target->setBannerRefreshInterval(*number);
    } else if (key == "inter_interval") {
        target->setTimeCappingInter(*number);
    } else {
        target->setBannerCollapsibleEnabled(*number == 1);
    }
}

void AnalyticManager::checkRetention() {
    PrefsStore& prefs = scene().prefs();
    if (currentDayOfYear_ == -1) {
        currentDayOfYear_ = prefs.readInt(keys::CURRENT_DAY_OF_YEAR, NEVER_SEEN_DAY);
    }
    const int32_t today = dayOfYear(scene().clock().nowLocalSeconds());
    if (today == currentDayOfYear_) return;
    // A stored -2 means a first run, which only records today. Later, a jump from day 40 to day 45
    // adds one day played, not five.
    if (currentDayOfYear_ >= 0) {
        const int32_t played = readSavedCount(prefs, keys::DAY_PLAYED, keys::DAY_PLAYED_DEFAULT);
        prefs.writeInt(keys::DAY_PLAYED, saturatingAdd(played, 1));
        if (played == 0) onEvent("funnel_17_play_d1", true);
    }
    currentDayOfYear_ = today;
    // Made durable by the next flush of any component.
    prefs.writeInt(keys::CURRENT_DAY_OF_YEAR, today);
}

void AnalyticManager::update(float dt) {
    timeInGame_ += dt;
    // Handles one milestone per frame: a long frame that passes both 300 and 600 raises the second
    // on the next update.
    if (timeInGameCheckPoint_ <= timeInGame_) nextCheckPointTime();
}

void AnalyticManager::nextCheckPointTime() {
    const float reached = timeInGameCheckPoint_;
    float next = static_cast<float>(NO_MORE_CHECKPOINTS);
    // Relies on PLAY_TIME_CHECKPOINTS being in ascending order, since the first entry above the
    // reached value wins.
    for (const int32_t checkpoint : PLAY_TIME_CHECKPOINTS) {
        if (static_cast<float>(checkpoint) > reached) {
            next = static_cast<float>(checkpoint);
            break;
        }
    }
    timeInGameCheckPoint_ = next;
    // The call at 0 only arms the first milestone.
    if (reached <= 0 || reached >= next) return;
    // At 300 seconds this gives "5m", so session_pass_5m goes out and 600 is already armed.
    const std::string minutes = std::to_string(static_cast<int32_t>(reached / 60)) + "m";
    if (firstTimeOpen_) onEvent("funnel_play_" + minutes, true);
    onEvent("session_pass_" + minutes, false);
}

void AnalyticManager::onApplicationPause(bool paused) {
    if (paused) {
        // Milestones measure one unbroken foreground stretch, so the time restarts, and a
        // checkpoint of 0 makes the next update arm 300 again.
        firstTimeOpen_ = false;
        timeInGame_ = 0;
        timeInGameCheckPoint_ = 0;
    } else {
        checkRetention();
    }
}

}  // namespace tess
