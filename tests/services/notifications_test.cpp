// Reminder notifications with the manual clock: the schedule's offsets from
// the launch, its 3-hour rule, cancelling on return, and the opening event.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/log.h"
#include "services/m_notification.h"
#include "services_rig.h"
#include "support/recording_notifications.h"
#include "support/temp_dir.h"

namespace tess::services_test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr int64_t HOUR = 3600;

using test::RecordingNotifications;

class NotificationsTest : public ::testing::Test {
  protected:
    NotificationsTest() { launch(); }

    // The component gets its service before the first step, because that step runs its start,
    // which already calls the service. The launch time is taken from the manual clock, and the
    // expected hours count from it.
    void launch() {
        rig.launch();
        service = std::make_shared<RecordingNotifications>();
        // A plain pointer: the rig owns the clock and keeps the same one through every launch.
        service->clock = rig.clock.get();
        notification = &rig.scene->createObject("MNotification").addComponent<MNotification>();
        notification->service = service;
        rig.step();
        launchedAt = rig.clock->nowUtcSeconds();
    }
    // The hours after the launch at which the pending reminders fire.
    std::vector<int64_t> pendingHours() const {
        // Integer division drops any part of an hour, so the list holds whole hours, in the order
        // in which the reminders were scheduled.
        std::vector<int64_t> hours;
        for (const PendingNotification& p : service->pending) {
            hours.push_back((p.fireAt - launchedAt) / HOUR);
        }
        return hours;
    }
    // The time counts from the launch, not from the last call, so leaveAfter(HOUR) twice sets the
    // same moment. The clock is set first, because the schedule is made during the step that
    // delivers the loss of focus.
    void leaveAfter(int64_t seconds) {
        rig.clock->set(launchedAt + seconds);
        rig.scene->queueFocus(false);
        rig.step();
    }
    void comeBack() {
        rig.scene->queueFocus(true);
        rig.step();
    }

    ServicesRig rig;
    std::shared_ptr<RecordingNotifications> service;
    MNotification* notification = nullptr;
    int64_t launchedAt = 0;
};

// Twelve reminders, 48 hours apart, from hour 384 to hour 912. Every case below leaves long before
// the first, so they are expected in full each time.
const std::vector<int64_t> LONG_TERM = {384, 432, 480, 528, 576, 624, 672, 720, 768, 816, 864, 912};

std::vector<int64_t> withLongTerm(std::vector<int64_t> nearTerm) {
    nearTerm.insert(nearTerm.end(), LONG_TERM.begin(), LONG_TERM.end());
    return nearTerm;
}

struct ScheduleCase {
    const char* name;
    int64_t leaveAfterSeconds;
    // The hours expected to be pending, in order, counted from the launch and not from the moment
    // of leaving.
    std::vector<int64_t> hours;
};

class ScheduleTest : public NotificationsTest,
                     public ::testing::WithParamInterface<ScheduleCase> {};

// Leaving after 4 hours shows the rule: hour 6 is only 2 hours off and is dropped, while hour 12
// is 8 hours off and comes first. The text may be any of MESSAGES, but the data must be the same
// throughout one batch.
TEST_P(ScheduleTest, CountsFromTheLaunchAndSkipsWhatIsDueWithinThreeHours) {
    const ScheduleCase& c = GetParam();
    leaveAfter(c.leaveAfterSeconds);
    EXPECT_THAT(pendingHours(), ElementsAreArray(c.hours));
    for (const PendingNotification& p : service->pending) {
        EXPECT_EQ(p.title, "Tessaloo");
        EXPECT_THAT(MNotification::MESSAGES, ::testing::Contains(p.text));
        EXPECT_EQ(p.data, service->pending.front().data);
    }
}

// The last case leaves an hour after the near-term reminder at 169, so only the long-term ones
// remain.
INSTANTIATE_TEST_SUITE_P(
    Leaving, ScheduleTest,
    ::testing::Values(
        ScheduleCase{"OneHour", HOUR, withLongTerm({6, 12, 18, 24, 47, 73, 95, 121, 143, 169})},
        ScheduleCase{"FourHours", 4 * HOUR, withLongTerm({12, 18, 24, 47, 73, 95, 121, 143, 169})},
        ScheduleCase{"TwentyHours", 20 * HOUR, withLongTerm({24, 47, 73, 95, 121, 143, 169})},
        // Exactly three hours away is not more than three hours.
        ScheduleCase{"TwentyOneHours", 21 * HOUR, withLongTerm({47, 73, 95, 121, 143, 169})},
        ScheduleCase{"JustUnderTwentyOneHours", 21 * HOUR - 1,
                     withLongTerm({24, 47, 73, 95, 121, 143, 169})},
        ScheduleCase{"OneHundredSeventyHours", 170 * HOUR, LONG_TERM}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationsTest, TheStartCancelsWhatAnEarlierRunLeftPending) {
    EXPECT_EQ(service->initializations, 1);
    EXPECT_THAT(service->pending, IsEmpty());
}

TEST_F(NotificationsTest, ReturningCancelsAndLeavingAgainSchedulesAFreshBatch) {
    leaveAfter(HOUR);
    // A copy, since coming back empties the list this string lives in.
    const std::string firstData = service->pending.front().data;
    comeBack();
    EXPECT_THAT(service->pending, IsEmpty());
    leaveAfter(HOUR);
    // Ten near-term and twelve long-term reminders.
    ASSERT_EQ(service->pending.size(), 22u);
    // Both batches were made at the same clock time, so the data has to differ by more than the
    // time.
    EXPECT_NE(service->pending.front().data, firstData);
}

// Both events reach the component in one frame and each means leaving. The second must not add to
// the first, which would give 44 reminders instead of 22.
TEST_F(NotificationsTest, AMinimisedWindowThatAlsoLosesFocusLeavesOneBatch) {
    rig.clock->set(launchedAt + HOUR);
    rig.scene->queueFocus(false);
    rig.scene->queuePause(true);
    rig.step();
    EXPECT_EQ(service->pending.size(), 22u);
    rig.scene->queuePause(false);
    rig.scene->queueFocus(true);
    rig.step();
    EXPECT_THAT(service->pending, IsEmpty());
}

TEST_F(NotificationsTest, AnOpeningFromANotificationIsReportedTenSecondsLaterOnce) {
    // Set after the launch, so it is first noticed on the return below.
    service->opening = "at 2023-06-15 08:00:00 UTC #1";
    leaveAfter(HOUR);
    comeBack();
    // 540 frames of a sixtieth are 9 seconds, too early for the event. The 62 frames after them
    // bring the total just past 10 seconds.
    rig.steps(9 * 60);
    EXPECT_THAT(rig.events(), ::testing::Not(::testing::Contains("notification_open")));
    rig.steps(62);
    EXPECT_EQ(std::count(rig.events().begin(), rig.events().end(), "notification_open"), 1);
    // The same opening seen again on the next return reports nothing.
    leaveAfter(2 * HOUR);
    comeBack();
    // Eleven seconds, longer than the delay, so a second report would have shown by now.
    rig.steps(11 * 60);
    EXPECT_EQ(std::count(rig.events().begin(), rig.events().end(), "notification_open"), 1);
}

// Each pass has a new scene and sink over the same store, and the same opening is reported in
// both, so what was already reported is remembered only within one run. The component is built
// here and not by launch(), because the opening must be set before the first step.
TEST_F(NotificationsTest, ALaunchFromANotificationIsReportedInANewProcessToo) {
    for (int process = 0; process < 2; ++process) {
        rig.launch();
        service = std::make_shared<RecordingNotifications>();
        service->clock = rig.clock.get();
        service->opening = "at 2023-06-15 08:00:00 UTC #1";
        rig.scene->createObject("MNotification").addComponent<MNotification>().service = service;
        rig.steps(11 * 60);
        EXPECT_EQ(std::count(rig.events().begin(), rig.events().end(), "notification_open"), 1);
    }
}

// ---- The desktop's schedule file ----

class NotificationFileTest : public ::testing::Test {
  protected:
    NotificationFileTest() : dir_(scratch_.path()) {}

    // A missing file gives empty text, which the parser refuses. No value therefore means there is
    // no readable file, while an empty list means a saved schedule with nothing in it.
    std::optional<std::vector<PendingNotification>> onDisk() const {
        std::ifstream in(dir_ / FileNotificationService::FILE_NAME);
        std::stringstream text;
        text << in.rdbuf();
        return parseNotificationsJson(text.str());
    }

    test::TempDir scratch_{"tessaloo-notifications"};
    fs::path dir_;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(JUNE_15_NOON);
};

TEST_F(NotificationFileTest, KeepsTheWholeScheduleOnDiskAndEmptiesItOnInitialize) {
    FileNotificationService service(dir_, clock, "opened");
    service.schedule("Tessaloo", "🧩 Hurry back!", 6 * HOUR, "at x");
    service.schedule("Tessaloo", "☕ Break?", 12 * HOUR, "at x");
    const auto saved = onDisk();
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, service.pending());
    // The delay counts from the service's clock: noon plus 43200 seconds is midnight.
    EXPECT_EQ((*saved)[1].fireAt, static_cast<uint64_t>(JUNE_15_NOON + 12 * HOUR));
    EXPECT_EQ((*saved)[0].text, "🧩 Hurry back!");
    EXPECT_FALSE(fs::exists(dir_ / "notifications.json.tmp"));
    service.initialize();
    // Emptying the schedule leaves a file that still parses, and the opening data outlives it.
    ASSERT_TRUE(onDisk());
    EXPECT_THAT(*onDisk(), IsEmpty());
    EXPECT_EQ(service.openingData(), "opened");
}

// Both calls try to save and both fail, but only one line is logged. The reminder is still kept in
// memory.
TEST_F(NotificationFileTest, AnUnwritableFolderIsReportedOnceAndPlayGoesOn) {
    LogCapture log;
    FileNotificationService service(dir_ / "missing", clock);
    service.initialize();
    service.schedule("Tessaloo", "text", HOUR, "data");
    EXPECT_EQ(service.pending().size(), 1u);
    int reports = 0;
    for (const std::string& line : log.lines()) {
        if (line.find("notifications cannot be saved") != std::string::npos) ++reports;
    }
    EXPECT_EQ(reports, 1);
}

TEST(NotificationSchedule, ARecordMustHaveEveryFieldOfItsType) {
    EXPECT_TRUE(parseNotificationsJson("[]"));
    EXPECT_TRUE(parseNotificationsJson(R"([{"fireAt":1,"title":"a","text":"b","data":"c"}])"));
    // One bad record refuses the whole text. The records fail by a time given as text, a
    // fractional time, missing data and a title that is a number.
    for (const char* text :
         {"", "{}", "[1]", R"([{"fireAt":"1","title":"a","text":"b","data":"c"}])",
          R"([{"fireAt":1.5,"title":"a","text":"b","data":"c"}])",
          R"([{"fireAt":1,"title":"a","text":"b"}])",
          R"([{"fireAt":1,"title":2,"text":"b","data":"c"}])"}) {
        EXPECT_FALSE(parseNotificationsJson(text)) << text;
    }
}

}  // namespace
}  // namespace tess::services_test
