/*
 * Turns each departure from the game into a batch of scheduled reminders, and each return into a
 * check of what opened it. Focus and pause events both lead to leave() and comeBack(), which share
 * away_ so that overlapping events count as one absence. start() has to run first, because it
 * records the launch time the delays are measured from and fills the list the reminder texts are
 * drawn from.
 */
#include "services/m_notification.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "services/analytic_manager.h"

namespace tess {
const std::array<const char*, 10> MNotification::MESSAGES = {
    "🧩 Hurry back! Your tiles are waiting to be matched!",
    "🎉 Limited time bonus! Match tiles now to win big!",
    "🐹🎁 Dazezuri is bored! Help him match tiles and earn rewards!",
    "🆘 Dazezuri's in trouble! Rescue him by solving the puzzle!",
    "☕ Need a break? Let's match some tiles and relax!",
    "🐼 Having a tough day? Dazezuri needs your help to unwind!",
    "💪 Challenge accepted! Can you help Dazezuri beat this level?",
    "🌟 Become Dazezuri's hero! Solve this tricky level together!",
    "🏆 Connect animals and conquer the leaderboard! Can you be number one?",
    "👑 Outshine your friends! Climb the ranks and become the ultimate tile master!",
};

void MNotification::start() {
    launchLocalSeconds_ = scene().clock().nowLocalSeconds();
    messages_.assign(MESSAGES.begin(), MESSAGES.end());
    if (service) service->initialize();
    // A launch is the first return to the game: it may come from a notification.
    checkOpenFrom();
}

void MNotification::onApplicationFocus(bool focused) {
    logLine(std::string("abc OnApplicationFocus ") + (focused ? "True" : "False"));
    focused ? comeBack() : leave();
}

void MNotification::onApplicationPause(bool paused) {
    paused ? leave() : comeBack();
}

void MNotification::leave() {
    if (away_) return;
    away_ = true;
    sendNotification();
}

void MNotification::comeBack() {
    if (!away_) return;
    away_ = false;
    if (service) service->initialize();
    checkOpenFrom();
}

const std::string& MNotification::randomMessage() const {
    // Needs a filled messages_, so start() must have run. The result refers into that vector and
    // holds only until the list is assigned again.
    return messages_[static_cast<size_t>(scene().random().randInt(0, static_cast<int32_t>(messages_.size())))];
}

void MNotification::sendNotification() {
    if (!service) return;
    // One batch's data; the count tells apart batches of the same second.
    const std::string fromNoti =
        "at " + utcDateTimeText(scene().clock().nowUtcSeconds()) + " #" + std::to_string(++batches_);
    // If the local clock was set back since launch the difference is negative, which would push
    // reminders past their offsets; it counts as zero instead.
    const int64_t elapsed =
        std::max<int64_t>(0, scene().clock().nowLocalSeconds() - launchLocalSeconds_);
    for (const int32_t hours : NEAR_TERM_HOURS) {
        const std::string& body = randomMessage();
        // Leaving five hours after launch gives elapsed 18000: the 6-hour reminder is due in 3600
        // seconds and is dropped, the 12-hour one is due in 25200 and is scheduled.
        checkSendNoti(TITLE, body, hours * SECONDS_PER_HOUR - elapsed, fromNoti);
    }
    for (int32_t hours = LONG_TERM_FIRST_HOUR; hours <= LONG_TERM_LAST_HOUR;
         hours += LONG_TERM_STEP_HOURS) {
        const std::string& body = randomMessage();
        // These twelve, from hour 384 to hour 912, go straight to the service without the log line
        // and minimum delay of checkSendNoti().
        service->schedule(TITLE, body, hours * SECONDS_PER_HOUR - elapsed, fromNoti);
    }
}

void MNotification::checkSendNoti(const std::string& title, const std::string& body,
                                  int64_t delaySeconds, const std::string& fromNoti) {
    logLine("abc sendNoti after " + std::to_string(delaySeconds / 60));
    if (delaySeconds > MIN_DELAY_SECONDS && service) {
        service->schedule(title, body, delaySeconds, fromNoti);
    }
}

void MNotification::checkOpenFrom() {
    const std::string data = service ? service->openingData() : std::string();
    logLine("abc checkOpenFrom " + data + " ");
    if (data.empty() || data == lastOpenIntent_) return;
    // Stored before the delayed report is queued, so coming back again within the delay with the
    // same data adds no second event.
    lastOpenIntent_ = data;
    logLine("abc open app from notification");
    doSmthAfter(OPEN_EVENT_DELAY, [this] {
        if (AnalyticManager* analytics = scene().instance<AnalyticManager>()) {
            analytics->onEvent("notification_open", false);
        }
    });
}

}  // namespace tess
