// Leaving and coming back, and the back button, in every state of the game:
// before the components have started, during loading, on the home screen, in
// a level and under a popup. Time passes in whole frames of the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/keys.h"
#include "flow_rig.h"
#include "services/m_notification.h"
#include "support/recording_notifications.h"
#include "ui/popup_level_complete.h"
#include "ui/popup_level_target.h"
#include "ui/popup_pause.h"

namespace tess::flow_test {
namespace {

constexpr int64_t HOUR = 3600;
// Near-term reminders, and long-term ones every two days from day 16 to day 38.
constexpr size_t REMINDER_BATCH = MNotification::NEAR_TERM_HOURS.size() + 12;

enum class Event { FocusLost, FocusBack, Minimised, Restored };

void send(Scene& scene, Event event) {
    switch (event) {
        case Event::FocusLost:
            scene.queueFocus(false);
            break;
        case Event::FocusBack:
            scene.queueFocus(true);
            break;
        case Event::Minimised:
            scene.queueFocus(false);
            scene.queuePause(true);
            break;
        case Event::Restored:
            scene.queuePause(false);
            scene.queueFocus(true);
            break;
    }
}

class Leaving : public GameFlowTest {
  protected:
    Leaving() {
        reminders->clock = clock.get();
        notifications = reminders;
        prefs->writeInt(keys::TUT_FINISH, 1);
    }
    // Level 1 running, started from the home screen as a player does.
    void startLevel() {
        launchHome();
        tap("Play");
        tapOnPopup(onlyPopup<PopupLevelTarget>(), "Play");
        advance(1);
    }
    GameObject& pauseButton() const { return child(game.playUi->gameObject(), "Top/Pause"); }
    void tapTile(int r, int c) { tap(game.board->map.at(r, c)->gameObject()); }
    // Level 1's two pairs, each side by side.
    void winLevel() {
        tapTile(0, 0);
        tapTile(0, 1);
        tapTile(1, 0);
        tapTile(1, 1);
    }
    void pressBack() {
        scene->queueKey(key::BACK);
        frames(1);
    }

    std::shared_ptr<test::RecordingNotifications> reminders =
        std::make_shared<test::RecordingNotifications>();
};

// ---- Events in any frame from the first ----

struct EarlyCase {
    const char* name;
    int frame;  // steps before the events; 0 queues them before the first step
    std::vector<Event> events;
    bool awayAtEnd;
    bool quitThere;  // the process ends in that frame
};

class EarlyEvents : public Leaving, public ::testing::WithParamInterface<EarlyCase> {};

// The events reach components that have not started yet; a component must
// not act on them half set up, and must still know the app is away.
TEST_P(EarlyEvents, LeaveTheRightRemindersAndNothingElseBehind) {
    const EarlyCase& c = GetParam();
    launch();
    const int64_t launchedAt = clock->nowUtcSeconds();
    frames(c.frame);
    for (const Event event : c.events) send(*scene, event);
    frames(1);
    if (c.quitThere) {
        scene.reset();
    } else {
        advance(2);
        EXPECT_TRUE(onHome());
        EXPECT_TRUE(openPopups().empty());
    }

    ASSERT_EQ(reminders->pending.size(), c.awayAtEnd ? REMINDER_BATCH : 0u);
    int64_t soonest = INT64_MAX;
    for (const PendingNotification& reminder : reminders->pending) {
        soonest = std::min(soonest, static_cast<int64_t>(reminder.fireAt));
        EXPECT_FALSE(reminder.text.empty());
    }
    // The first reminder is six hours after the launch, never in the past.
    if (c.awayAtEnd) {
        EXPECT_EQ(soonest, launchedAt + MNotification::NEAR_TERM_HOURS[0] * HOUR);
    }
}

// Loading takes a second (60 frames); the components start in the first.
INSTANTIATE_TEST_SUITE_P(
    Orders, EarlyEvents,
    ::testing::Values(
        EarlyCase{"FocusLostBeforeTheFirstFrame", 0, {Event::FocusLost}, true, false},
        EarlyCase{"MinimisedBeforeTheFirstFrame", 0, {Event::Minimised}, true, false},
        EarlyCase{"LostAndBackBeforeTheFirstFrame",
                  0,
                  {Event::FocusLost, Event::FocusBack},
                  false,
                  false},
        EarlyCase{"MinimisedAndQuitInTheFirstFrame", 0, {Event::Minimised}, true, true},
        EarlyCase{"FocusLostInTheSecondFrame", 1, {Event::FocusLost}, true, false},
        EarlyCase{"RestoredWithoutLeaving", 1, {Event::Restored}, false, false},
        EarlyCase{"MinimisedDuringLoading", 30, {Event::Minimised}, true, false},
        EarlyCase{"MinimisedAndQuitDuringLoading", 30, {Event::Minimised}, true, true},
        EarlyCase{
            "LostAndBackDuringLoading", 30, {Event::FocusLost, Event::FocusBack}, false, false},
        EarlyCase{"FocusLostAsLoadingEnds", 60, {Event::FocusLost}, true, false},
        EarlyCase{"QuitOnHomeWhileFocused", 70, {}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Leaving, AComponentStartedWhileAwayHearsOfItAndOfTheReturn) {
    launch();
    send(*scene, Event::Minimised);
    frames(1);
    ASSERT_EQ(reminders->pending.size(), REMINDER_BATCH);
    send(*scene, Event::Restored);
    frames(1);
    EXPECT_TRUE(reminders->pending.empty());
}

// ---- Leaving in each state ----

struct LeaveCase {
    const char* name;
    Event event;
};

class LeavingALevel : public Leaving, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingALevel, OpensThePauseAndTheLevelWaitsUntilThePlayerResumes) {
    startLevel();
    send(*scene, GetParam().event);
    frames(1);
    PopupPause& pause = onlyPopup<PopupPause>();
    const float left = game.playUi->currentTimeSecond();
    const float played = game.board->playingTime;
    send(*scene, Event::Restored);
    advance(3);
    EXPECT_EQ(&onlyPopup<PopupPause>(), &pause);
    EXPECT_EQ(game.playUi->currentTimeSecond(), left);
    EXPECT_EQ(game.board->playingTime, played);

    tapOnPopup(pause, "Continue");
    advance(1);
    EXPECT_TRUE(openPopups().empty());
    EXPECT_LT(game.playUi->currentTimeSecond(), left);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingALevel,
                         ::testing::Values(LeaveCase{"AnotherWindowInFront", Event::FocusLost},
                                           LeaveCase{"Minimised", Event::Minimised}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Leaving, UnderAnOpenPopupNoSecondPopupOpens) {
    startLevel();
    tap(pauseButton());
    PopupPause& pause = onlyPopup<PopupPause>();
    send(*scene, Event::Minimised);
    frames(1);
    send(*scene, Event::Restored);
    frames(1);
    EXPECT_EQ(&onlyPopup<PopupPause>(), &pause);
}

TEST_F(Leaving, HomeAndADecidedLevelComeBackAsTheyWere) {
    launchHome();
    send(*scene, Event::Minimised);
    frames(1);
    EXPECT_TRUE(openPopups().empty());
    send(*scene, Event::Restored);
    frames(1);
    EXPECT_TRUE(onHome());
    EXPECT_TRUE(openPopups().empty());

    // Won, before the result shows: there is nothing left to pause.
    tap("Play");
    tapOnPopup(onlyPopup<PopupLevelTarget>(), "Play");
    winLevel();
    ASSERT_NE(game.board->outcome, LevelOutcome::Playing);
    send(*scene, Event::FocusLost);
    frames(1);
    EXPECT_TRUE(openPopups().empty());
    advance(2);
    onlyPopup<PopupLevelComplete>();
}

// ---- The back button ----

TEST_F(Leaving, BackOnTheHomeScreenDoesNothing) {
    launchHome();
    pressBack();
    advance(1);
    EXPECT_TRUE(onHome());
    EXPECT_TRUE(openPopups().empty());
}

TEST_F(Leaving, BackInALevelPausesItAndBackAgainClosesThePauseAsItsCloseButtonWould) {
    startLevel();
    const size_t clicks = soundCount("button01");
    pressBack();
    onlyPopup<PopupPause>();
    EXPECT_EQ(soundCount("button01"), clicks + 1);
    const float left = game.playUi->currentTimeSecond();
    advance(1);
    EXPECT_EQ(game.playUi->currentTimeSecond(), left);

    pressBack();
    EXPECT_TRUE(openPopups().empty());
    advance(1);
    EXPECT_LT(game.playUi->currentTimeSecond(), left);
    EXPECT_TRUE(onPlay());
}

TEST_F(Leaving, BackClosesOnlyTheTopPopup) {
    launchHome();
    tap("Play");
    const PopupLevelTarget& target = onlyPopup<PopupLevelTarget>();
    tap("Setting");  // under the target's panel: not reached
    ASSERT_EQ(&onlyPopup<PopupLevelTarget>(), &target);
    pressBack();
    EXPECT_TRUE(openPopups().empty());
    EXPECT_TRUE(onHome());
    pressBack();
    EXPECT_TRUE(onHome());
}

TEST_F(Leaving, BackLeavesAPopupWithoutACloseButtonOpen) {
    startLevel();
    winLevel();
    advance(2);
    const PopupLevelComplete& result = onlyPopup<PopupLevelComplete>();
    pressBack();
    advance(1);
    EXPECT_EQ(&onlyPopup<PopupLevelComplete>(), &result);
}

TEST_F(Leaving, BackDuringLoadingDoesNothing) {
    launch();
    frames(10);
    pressBack();
    advance(1.1f);
    EXPECT_TRUE(onHome());
    EXPECT_TRUE(openPopups().empty());
}

}  // namespace
}  // namespace tess::flow_test
