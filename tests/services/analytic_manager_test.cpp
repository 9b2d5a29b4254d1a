/*
 * Checks which analytics events go out, to which services and how often, how days and minutes of
 * play become events, and how remote config values reach the ads. Each test launches a
 * ServicesRig, steps its frames by hand and reads the outcome from the recording sink, the prefs
 * and the log. Marks, day and day count live in the prefs, which a second launch of the same rig
 * keeps, while its list of events starts empty; that is how a later process is played. Clock
 * changes and queued pauses take effect only in a following step, so each is followed by one.
 */
#include "services/analytic_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "services_rig.h"

namespace tess {
namespace {

using services_test::JUNE_15_NOON;
using services_test::ONE_DAY;
using services_test::ServicesRig;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The rig starts with empty prefs, so these tests run in a first session, where the day is
// recorded but no event is sent. The launch and first frame are over before the test body runs.
class AnalyticManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.launch();
        rig.step();
    }
    ServicesRig rig;
};

// ---- One-time events ----

struct OneTimeCase {
    const char* name;
    // The one-time flag passed with the first and with the second send of the same name.
    bool firstOnce;
    bool secondOnce;
    // Counts both sends together, so 1 means that the second was dropped.
    int expectedSends;
};

class OneTimeEventTest : public AnalyticManagerTest,
                         public ::testing::WithParamInterface<OneTimeCase> {};

// The mark in the prefs is written by either kind of send but obeyed only by a one-time send. A
// plain send therefore blocks a later one-time send, never the other way round.
TEST_P(OneTimeEventTest, OnlyAOneTimeSendIsDroppedOnceTheEventWasSentByAnySend) {
    const OneTimeCase& c = GetParam();
    rig.analytics().onEvent("booster_swap", c.firstOnce);
    // Taken between the two sends so that only the second one's flushes are counted: 2 expected
    // sends allow 1 flush, 1 expected send allows 0.
    const int flushesAfterFirst = rig.prefs->flushCount();
    rig.analytics().onEvent("booster_swap", c.secondOnce);

    EXPECT_EQ(rig.events(), std::vector<std::string>(c.expectedSends, "booster_swap"));
    EXPECT_EQ(rig.prefs->readInt("1event_booster_swap"), 1);
    // False means that a one-time send would now be dropped, even if the event has only been sent
    // plainly.
    EXPECT_FALSE(rig.analytics().checkEvent("booster_swap"));
    // A dropped send stores nothing.
    EXPECT_EQ(rig.prefs->flushCount() - flushesAfterFirst, c.expectedSends - 1);
}

// The last value is the number of sends that get through: only the two cases whose second send is
// one-time stay at 1. The names become part of the test names, so they must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(Sends, OneTimeEventTest,
                         ::testing::Values(OneTimeCase{"OnceThenOnce", true, true, 1},
                                           OneTimeCase{"PlainThenOnce", false, true, 1},
                                           OneTimeCase{"OnceThenPlain", true, false, 2},
                                           OneTimeCase{"PlainThenPlain", false, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The mark belongs to the name alone: neither another level nor the overload without parameters
// makes it a new event, so one delivery remains, with the first call's parameters.
TEST_F(AnalyticManagerTest, EventWithParametersFollowsTheSameOneTimeRule) {
    rig.analytics().onEvent("click_x2gold", {{"level", "4"}}, true);
    rig.analytics().onEvent("click_x2gold", {{"level", "5"}}, true);
    rig.analytics().onEvent("click_x2gold", true);
    ASSERT_EQ(rig.sink->deliveries().size(), 1u);
    EXPECT_EQ(rig.sink->deliveries()[0].params, (EventParams{{"level", "4"}}));
}

// The flag is left out of the first call to show that it defaults to false. The third call repeats
// a one-time event and must be dropped before anything is logged.
TEST_F(AnalyticManagerTest, EachSendLogsItsNameAndOneTimeFlagAndADroppedOneLogsNothing) {
    LogCapture log;
    rig.analytics().onEvent("spin_playfree");
    rig.analytics().onEvent("click_skip_tut", true);
    rig.analytics().onEvent("click_skip_tut", true);
    EXPECT_TRUE(log.contains("OnEvent spin_playfree False"));
    EXPECT_TRUE(log.contains("abc sendEvent spin_playfree firebase=1 appmetrica=1"));
    EXPECT_TRUE(log.contains("OnEvent click_skip_tut True"));
    int onEventLines = 0;
    // The bool adds 0 or 1. Matching the start of the line keeps the \"abc sendEvent\" lines out,
    // so two sent events give exactly 2.
    for (const std::string& line : log.lines()) onEventLines += line.starts_with("OnEvent ");
    EXPECT_EQ(onEventLines, 2);
}

// ---- Delivery through NativeManager ----

struct RouteCase {
    const char* name;
    bool firebaseEnabled;
    bool withParams;
    std::optional<EventRoute> delivered;  // none: the event reached no service
};

class EventRouteTest : public AnalyticManagerTest,
                       public ::testing::WithParamInterface<RouteCase> {};

// The flag is changed after the launch, so the route has to be decided at the time of the send.
TEST_P(EventRouteTest, EventsReachTheServicesTheirFormAllowsAndAreMarkedEitherWay) {
    const RouteCase& c = GetParam();
    rig.native().firebaseEnabled = c.firebaseEnabled;
    if (c.withParams) {
        rig.analytics().onEvent("show_confirm_x2gold", {{"level", "9"}}, false);
    } else {
        rig.analytics().onEvent("show_confirm_x2gold");
    }
    if (c.delivered) {
        ASSERT_EQ(rig.sink->deliveries().size(), 1u);
        EXPECT_EQ(rig.sink->deliveries()[0].route.firebase, c.delivered->firebase);
        EXPECT_EQ(rig.sink->deliveries()[0].route.appMetrica, c.delivered->appMetrica);
    } else {
        EXPECT_THAT(rig.sink->deliveries(), IsEmpty());
    }
    // Checked for the undelivered case too: the mark records that the event was sent by the game,
    // not that a service received it, so a later one-time send would still be dropped.
    EXPECT_EQ(rig.prefs->readInt("1event_show_confirm_x2gold"), 1);
}

// A plain event goes to both services and loses only Firebase when that is off. One with
// parameters has Firebase as its sole service, so switching it off leaves none.
INSTANTIATE_TEST_SUITE_P(
    Routes, EventRouteTest,
    ::testing::Values(RouteCase{"PlainFirebaseOn", true, false, EventRoute{true, true}},
                      RouteCase{"PlainFirebaseOff", false, false, EventRoute{false, true}},
                      RouteCase{"ParamsFirebaseOn", true, true, EventRoute{true, false}},
                      RouteCase{"ParamsFirebaseOff", false, true, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls the native layer directly with typed values. The last number is beyond 32 bits, so
// narrowing would change its text, and 0.1 must come out in its short form.
TEST_F(AnalyticManagerTest, ValuesOfAnyKindGoToFirebaseOnlyInTheirOrderAsText) {
    const EventValues values = {{"level", int64_t{-9}},
                                {"share", 0.1},
                                {"from", std::string("victory")},
                                {"first", true},
                                {"big", int64_t{5'000'000'000}}};
    rig.native().sendEvent("valued", values);
    // With Firebase off the same values have nowhere to go, so the count below stays at 1.
    rig.native().firebaseEnabled = false;
    rig.native().sendEvent("unheard", values);
    ASSERT_EQ(rig.sink->deliveries().size(), 1u);
    const RecordingAnalyticsSink::Delivery& sent = rig.sink->deliveries()[0];
    EXPECT_EQ(sent.name, "valued");
    EXPECT_TRUE(sent.route.firebase);
    EXPECT_FALSE(sent.route.appMetrica);
    EXPECT_EQ(sent.params, (EventParams{{"level", "-9"},
                                        {"share", "0.1"},
                                        {"from", "victory"},
                                        {"first", "true"},
                                        {"big", "5000000000"}}));
}

// The value set while Firebase is off is not delivered, so the sink still holds only the first
// one.
TEST_F(AnalyticManagerTest, UserPropertiesGoToFirebaseOnlyWhileItIsEnabled) {
    rig.analytics().setUserProperties("user_music_enable", "1");
    rig.native().firebaseEnabled = false;
    rig.analytics().setUserProperties("user_music_enable", "0");
    using Property = std::pair<std::string, std::string>;
    EXPECT_THAT(rig.sink->userProperties(), ElementsAre(Property{"user_music_enable", "1"}));
}

// ---- Days of play ----

TEST(AnalyticRetentionTest, FirstRunOnlyRecordsItsDayAndTheFirstLaterDaySendsTheFunnelOnce) {
    ServicesRig rig;
    rig.launch();
    rig.step();
    // The default of -2 tells a missing key from a stored day. June 15 of a common year is 31 + 28
    // + 31 + 30 + 31 + 15 = 166.
    EXPECT_EQ(rig.prefs->readInt("currentDayOfYear", -2), 166);
    EXPECT_FALSE(rig.prefs->hasKey("dayplayed"));
    EXPECT_THAT(rig.events(), IsEmpty());

    // The same day again: nothing.
    rig.clock->advance(3600);
    // Launching again on the same prefs stands for a restart: the stored day equals today's, so no
    // day is counted.
    rig.launch();
    rig.step();
    EXPECT_FALSE(rig.prefs->hasKey("dayplayed"));

    rig.clock->advance(ONE_DAY);
    rig.launch();
    rig.step();
    EXPECT_EQ(rig.prefs->readInt("dayplayed"), 1);
    EXPECT_EQ(rig.prefs->readInt("currentDayOfYear"), 167);
    // The funnel event goes with the count's step to 1. The next day change below raises it to 2
    // and adds no event.
    EXPECT_THAT(rig.events(), ElementsAre("funnel_17_play_d1"));

    // A later day change, seen on resume, counts but sends nothing.
    rig.clock->advance(ONE_DAY);
    // The pause is only queued here and arrives in the next step, so pause and resume each need a
    // step of their own.
    rig.scene->queuePause(true);
    rig.step();
    rig.scene->queuePause(false);
    rig.step();
    EXPECT_EQ(rig.prefs->readInt("dayplayed"), 2);
    EXPECT_EQ(rig.prefs->readInt("currentDayOfYear"), 168);
    EXPECT_THAT(rig.events(), ElementsAre("funnel_17_play_d1"));
}

// A count of later days saved below zero is none: the next day is the first
// later one, as on any other install.
TEST(AnalyticRetentionTest, ADayCountSavedBelowZeroCountsTheNextDayAsTheFirst) {
    // The stored 165 differs from the clock's 166, so this launch sees a new day. The count of -3
    // is taken as 0 and becomes 1; plain adding would give -2 and miss the event.
    ServicesRig rig;
    rig.prefs->writeInt("currentDayOfYear", 165);
    rig.prefs->writeInt("dayplayed", -3);
    rig.launch();
    rig.step();
    EXPECT_EQ(rig.prefs->readInt("dayplayed"), 1);
    EXPECT_THAT(rig.events(), ElementsAre("funnel_17_play_d1"));
}

TEST(AnalyticRetentionTest, ResumeOnTheSameDayCountsNothing) {
    ServicesRig rig;
    // Yesterday's number makes the launch itself count one day and store 166, so the resume finds
    // nothing new.
    rig.prefs->writeInt("currentDayOfYear", 165);
    rig.launch();
    rig.step();
    ASSERT_EQ(rig.prefs->readInt("dayplayed"), 1);
    rig.scene->queuePause(true);
    rig.step();
    rig.scene->queuePause(false);
    rig.step();
    EXPECT_EQ(rig.prefs->readInt("dayplayed"), 1);
}

// The clock's time in seconds since 1970 UTC, the zone's offset in seconds east of UTC, and the
// day of the year expected, counted from 1.
struct DayCase {
    const char* name;
    int64_t utc;
    int32_t offset;
    int32_t day;
};

class DayOfYearTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(DayOfYearTest, TheDayIsTheLocalDateOfTheInjectedClock) {
    const DayCase& c = GetParam();
    ServicesRig rig;
    // Replaced before the launch because the first frame already records the day.
    rig.clock = std::make_shared<ManualClock>(c.utc, c.offset);
    rig.launch();
    rig.step();
    EXPECT_EQ(rig.prefs->readInt("currentDayOfYear"), c.day);
}

// The last case is noon on 31 December 2024, day 366 because of the leap day. The two New Year
// cases fail if the UTC date is used instead of the local one.
INSTANTIATE_TEST_SUITE_P(
    Dates, DayOfYearTest,
    ::testing::Values(DayCase{"MidJune", JUNE_15_NOON, 0, 166},
                      // 2023-12-31 23:30 UTC is already New Year one hour east.
                      DayCase{"NewYearEast", 1704065400, 3600, 1},
                      // 2024-01-01 00:30 UTC is still the old year one hour west.
                      DayCase{"OldYearWest", 1704069000, -3600, 365},
                      DayCase{"LeapYearsLastDay", 1735646400, 0, 366}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Play-time milestones ----

// Frames of a whole minute, so the milestones fall exactly on frames.
constexpr float MINUTE = 60.0f;

TEST_F(AnalyticManagerTest, EveryMilestoneFiresOnceInOrderAndNothingFollowsTheLast) {
    // 180 frames of 60 s make 10800 s. The last milestone is at 7200 s, which leaves an hour to
    // show that none follows.
    rig.steps(3 * 60, MINUTE);  // three hours of foreground time
    std::vector<std::string> sessionEvents;
    for (const std::string& e : rig.events()) {
        // A first session sends funnel events at milestones too; only the session events are
        // compared here.
        if (e.starts_with("session_pass_")) sessionEvents.push_back(e);
    }
    EXPECT_THAT(
        sessionEvents,
        ElementsAre("session_pass_5m", "session_pass_10m", "session_pass_20m", "session_pass_30m",
                    "session_pass_45m", "session_pass_60m", "session_pass_120m"));
}

// Four minutes stay below the mark and the fifth reaches 300 s. Both events come in that one
// frame, the funnel event first.
TEST_F(AnalyticManagerTest, FiveMinutesOfTheFirstSessionSendBothFiveMinuteEvents) {
    rig.steps(4, MINUTE);
    EXPECT_THAT(rig.events(), IsEmpty());
    rig.step(MINUTE);
    EXPECT_THAT(rig.events(), ElementsAre("funnel_play_5m", "session_pass_5m"));
}

TEST_F(AnalyticManagerTest, APauseJustBeforeFiveMinutesRestartsTheCountAndEndsTheFunnel) {
    rig.steps(4, MINUTE);
    // 4 x 60 + 59 = 299 s, one short of the milestone. The zero-length frames below deliver the
    // pause and the resume without adding play time.
    rig.step(59.0f);  // 4 min 59 s
    rig.scene->queuePause(true);
    rig.step(0);
    rig.scene->queuePause(false);
    rig.step(0);
    EXPECT_THAT(rig.events(), IsEmpty());
    EXPECT_FALSE(rig.analytics().isFirstTimeOpen());

    // Had the 299 s been kept, the first of these minutes would have passed the mark. The count
    // starts again from zero, and the funnel event is gone because the session is no longer a
    // first opening.
    rig.steps(4, MINUTE);
    EXPECT_THAT(rig.events(), IsEmpty());
    rig.step(MINUTE);
    EXPECT_THAT(rig.events(), ElementsAre("session_pass_5m"));
}

// Session events belong to a process and come again after each launch, while the funnel event
// stays with the first.
TEST(AnalyticMilestoneTest, ALaterProcessSendsOnlyTheSessionEventOfAMilestone) {
    ServicesRig rig;
    rig.launch();
    rig.steps(6, MINUTE);
    ASSERT_THAT(rig.events(), ElementsAre("funnel_play_5m", "session_pass_5m"));

    rig.launch();
    rig.steps(6, MINUTE);
    EXPECT_THAT(rig.events(), ElementsAre("session_pass_5m"));
}

// No caller in the game sets it; set, it decides whether a session still
// sends the one-time funnel events.
TEST(AnalyticMilestoneTest, SetFirstTimeOpenDecidesWhetherTheFunnelEventsGoOut) {
    ServicesRig rig;
    rig.launch();
    // Switched off before any milestone, so the five-minute mark sends its session event alone.
    rig.analytics().setFirstTimeOpen(false);
    rig.steps(6, MINUTE);
    EXPECT_THAT(rig.events(), ElementsAre("session_pass_5m"));
    rig.analytics().setFirstTimeOpen(true);
    // Play time now totals 11 minutes, past the ten-minute mark. The funnel event skipped at five
    // minutes is not made up for.
    rig.steps(5, MINUTE);
    EXPECT_THAT(rig.events(),
                ElementsAre("session_pass_5m", "funnel_play_10m", "session_pass_10m"));
}

// ---- Remote tuning of ads ----

class FakeAdTuning : public Component, public AdTuning {
  public:
    // Each call as text, in order, so one comparison checks the setter chosen, its value and that
    // no other was called.
    std::vector<std::string> calls;
    void setBannerRefreshInterval(int32_t seconds) override {
        calls.push_back("banner " + std::to_string(seconds));
    }
    void setTimeCappingInter(int32_t seconds) override {
        calls.push_back("inter " + std::to_string(seconds));
    }
    void setBannerCollapsibleEnabled(bool enabled) override {
        calls.push_back(std::string("collapsible ") + (enabled ? "on" : "off"));
    }
};

struct TuningCase {
    const char* name;
    const char* key;
    const char* value;
    // Empty when the ads must not be touched, whether the value is refused or the key is not a
    // tuning key.
    std::vector<std::string> calls;
    // Refused with a line naming the key, the default kept.
    bool refused = false;
};

class RemoteTuningTest : public AnalyticManagerTest,
                         public ::testing::WithParamInterface<TuningCase> {};

// The log is examined only for refused values: one single line must hold both the key and the word
// \"refused\".
TEST_P(RemoteTuningTest, OnlyTheThreeKeysWithDecimalValuesTuneTheAds) {
    const TuningCase& c = GetParam();
    FakeAdTuning& target = rig.scene->createObject("Ads").addComponent<FakeAdTuning>();
    rig.analytics().setAdTuning(&target);
    LogCapture log;
    rig.analytics().onRemoteConfig(c.key, c.value);
    EXPECT_EQ(target.calls, c.calls);
    if (c.refused) {
        const auto named = [&](const std::string& line) {
            return line.find(c.key) != std::string::npos &&
                   line.find("refused") != std::string::npos;
        };
        EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), named))
            << "no line names " << c.key << " as refused";
    }
}

// Whole decimal int32 values pass unclamped, negative ones included, and 2147483648, one above the
// maximum, is refused rather than wrapped. For the collapsible banner only 1 means on. Unknown
// keys, or keys in another case, reach no setter.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteTuningTest,
    ::testing::Values(
        TuningCase{"BannerInterval", "banner_interval", "45", {"banner 45"}},
        TuningCase{"InterInterval", "inter_interval", "30", {"inter 30"}},
        TuningCase{"LongInterval", "inter_interval", "100000", {"inter 100000"}},
        TuningCase{"NegativeInterval", "inter_interval", "-5", {"inter -5"}},
        TuningCase{"ZeroInterval", "inter_interval", "0", {"inter 0"}},
        TuningCase{"Int32Max", "banner_interval", "2147483647", {"banner 2147483647"}},
        TuningCase{"Int32Min", "inter_interval", "-2147483648", {"inter -2147483648"}},
        TuningCase{"CollapsibleOn", "banner_collap", "1", {"collapsible on"}},
        TuningCase{"CollapsibleOff", "banner_collap", "0", {"collapsible off"}},
        TuningCase{"CollapsibleTwoIsOff", "banner_collap", "2", {"collapsible off"}},
        TuningCase{"Fraction", "inter_interval", "20.5", {}, true},
        TuningCase{"PlusSign", "inter_interval", "+20", {}, true},
        TuningCase{"LeadingSpace", "inter_interval", " 20", {}, true},
        TuningCase{"TrailingText", "inter_interval", "30s", {}, true},
        TuningCase{"Empty", "banner_interval", "", {}, true},
        TuningCase{"OutOfRange", "banner_interval", "2147483648", {}, true},
        TuningCase{"WholeFraction", "banner_interval", "45.0", {}, true},
        TuningCase{"OtherKey", "banner_type", "2", {}},
        TuningCase{"KeyCaseMatters", "Banner_Interval", "45", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticManagerTest, ATuningTargetThatIsDestroyedIsNoLongerTouched) {
    GameObject& ads = rig.scene->createObject("Ads");
    FakeAdTuning& target = ads.addComponent<FakeAdTuning>();
    rig.analytics().setAdTuning(&target);
    // No frame is stepped before the config value arrives, so the target must count as gone from
    // the moment of destroy().
    ads.destroy();
    rig.analytics().onRemoteConfig("banner_interval", "45");
    EXPECT_THAT(target.calls, IsEmpty());
}

}  // namespace
}  // namespace tess
