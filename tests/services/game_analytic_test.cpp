/*
 * Checks which events the game's analytics calls send and which stored flags decide between them.
 * Most tests launch the rig, call the game service and compare the events sent, in order, with the
 * preferences it wrote. Level events choose a first or a repeat name from a flag kept per level
 * and per kind of outcome, so the order of calls within a test matters. Other operations send on
 * each call, or only once whatever the level. The last test goes through the audio manager instead
 * and reads user properties from the sink.
 */
#include "services/game_analytic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/audio_setup.h"
#include "services_rig.h"

namespace tess {
namespace {

using services_test::ServicesRig;
using ::testing::ElementsAre;

class GameAnalyticTest : public ::testing::Test {
  protected:
    // Launches and runs one frame, so a test starts with a running scene. The tests compare whole
    // event lists, so launching itself must add no event to them.
    void SetUp() override {
        rig.launch();
        rig.step();
    }
    ServicesRig rig;
};

TEST_F(GameAnalyticTest, StartingALevelTwiceSendsFirstPlayThenReplay) {
    rig.game().onStartLevel(3);
    // The flag is already stored after the first start, and it turns the second start of level 3
    // into a replay.
    EXPECT_EQ(rig.prefs->readInt("hasplayed_3"), 1);
    rig.game().onStartLevel(3);
    EXPECT_THAT(rig.events(), ElementsAre("first_play_3", "re_play_3"));
}

// Level 2 after level 7 leaves the maximum at 7, yet it still counts as a first play because its
// own flag was not set.
TEST_F(GameAnalyticTest, MaxLevelOnlyRises) {
    rig.game().onStartLevel(7);
    rig.game().onStartLevel(2);
    EXPECT_EQ(rig.prefs->readInt("maxlevel"), 7);
    EXPECT_THAT(rig.events(), ElementsAre("first_play_7", "first_play_2"));
}

// Level 0 gets flags and events of its own, so code that treats a zero level as "no level" would
// fail here.
TEST_F(GameAnalyticTest, TheTutorialLevelIsCountedLikeAnyOther) {
    rig.game().onStartLevel(0);
    rig.game().onCompleteLevel(0);
    EXPECT_EQ(rig.prefs->readInt("hasplayed_0"), 1);
    EXPECT_EQ(rig.prefs->readInt("hascomplete_0"), 1);
    EXPECT_THAT(rig.events(), ElementsAre("first_play_0", "first_complete_play_0"));
}

// The flag key is written out in full for level 12, while the two event names are prefixes to
// which the test adds the level number.
struct OutcomeCase {
    const char* name;
    void (GameAnalytic::*report)(int32_t);
    const char* flagKey;
    const char* first;
    const char* repeat;
};

class LevelOutcomeTest : public GameAnalyticTest,
                         public ::testing::WithParamInterface<OutcomeCase> {};

// Level 12 is reported twice and level 13 once, giving first 12, repeat 12, first 13. A flag
// shared between levels would turn the last one into a repeat.
TEST_P(LevelOutcomeTest, FirstOutcomeOfALevelIsToldFromARepeatByItsOwnFlag) {
    const OutcomeCase& c = GetParam();
    (rig.game().*c.report)(12);
    EXPECT_EQ(rig.prefs->readInt(c.flagKey), 1);
    (rig.game().*c.report)(12);
    (rig.game().*c.report)(13);
    EXPECT_THAT(rig.events(), ElementsAre(std::string(c.first) + "12", std::string(c.repeat) + "12",
                                          std::string(c.first) + "13"));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, LevelOutcomeTest,
    ::testing::Values(OutcomeCase{"Complete", &GameAnalytic::onCompleteLevel, "hascomplete_12",
                                  "first_complete_play_", "re_complete_play_"},
                      OutcomeCase{"Fail", &GameAnalytic::onFailLevel, "hasfailed_12",
                                  "first_fail_play_", "re_fail_play_"}),
    [](const auto& info) { return std::string(info.param.name); });

// All three events are firsts although they concern the same level, so starting, failing and
// completing must each keep a separate flag.
TEST_F(GameAnalyticTest, WinsLossesAndPlaysOfALevelAreCountedApart) {
    rig.game().onStartLevel(5);
    rig.game().onFailLevel(5);
    rig.game().onCompleteLevel(5);
    EXPECT_THAT(rig.events(),
                ElementsAre("first_play_5", "first_fail_play_5", "first_complete_play_5"));
}

TEST_F(GameAnalyticTest, NamedOperationsSendTheirEventsEveryTime) {
    const std::vector<std::pair<void (GameAnalytic::*)(), const char*>> operations = {
        {&GameAnalytic::onConfirmX2Gold, "do_confirm_x2gold"},
        {&GameAnalytic::onShowSpin, "spin_showpopup"},
        {&GameAnalytic::onPlayFreeSpin, "spin_playfree"},
        {&GameAnalytic::onPlayVideoSpin, "spin_playvideo"},
        {&GameAnalytic::onShowFreeGold, "freegold_showpopup"},
        {&GameAnalytic::onPlayVideoFreeGold, "freegold_playvideo"},
        {&GameAnalytic::onShowUnlimitTime, "unlimittime_showpopup"},
        {&GameAnalytic::onPlayVideoUnlimitTime, "unlimittime_playvideo"},
        {&GameAnalytic::onBoosterSearch, "booster_search"},
        {&GameAnalytic::onBoosterSwap, "booster_swap"},
        {&GameAnalytic::onBoosterChange, "booster_change"},
        {&GameAnalytic::onBoosterRefuse, "booster_refuse"},
        {&GameAnalytic::onShowBoosterBuy, "booster_showbuy"},
        {&GameAnalytic::onBoosterBuy, "booster_buygold"},
        {&GameAnalytic::onBoosterVideo, "booster_showvideo"},
    };
    std::vector<std::string> expected;
    // Two rounds over the 15 operations must give 30 events in call order; one that sent its event
    // only once would shorten the list.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [operation, name] : operations) {
            (rig.game().*operation)();
            expected.emplace_back(name);
        }
    }
    EXPECT_EQ(rig.events(), expected);
}

// Being sent once goes by event name, not by level: the click at level 4 is delivered and the one
// at level 5 is dropped. The deliveries are read directly because their parameters matter here.
TEST_F(GameAnalyticTest, DoubleGoldEventsCarryTheLevelAndAreSentOnce) {
    rig.game().onClickX2Gold(4);
    rig.game().onClickX2Gold(5);
    rig.game().onShowConfirmX2Gold(6);
    rig.game().onShowConfirmX2Gold(7);
    const auto& deliveries = rig.sink->deliveries();
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[0].name, "click_x2gold");
    EXPECT_EQ(deliveries[0].params, (EventParams{{"level", "4"}}));
    EXPECT_EQ(deliveries[1].name, "show_confirm_x2gold");
    EXPECT_EQ(deliveries[1].params, (EventParams{{"level", "6"}}));
}

// The audio settings reach analytics through the real audio manager.
TEST(GameAnalyticAudioTest, AudioSettingsBecomeUserPropertiesAtStartAndAtEachToggle) {
    ServicesRig rig;
    // Written before the launch so that the audio manager starts with effects off; music and
    // vibration have no stored value and are expected to report as on.
    rig.prefs->writeInt("effect_enable", 0);
    rig.launch();
    AudioManager& audio =
        *rig.scene->instantiate(buildAudioManager, "Audio").getComponent<AudioManager>();
    rig.steps(10);  // past the manager's short report delay
    audio.changeMusicState();
    audio.changeVibrateState();
    using Property = std::pair<std::string, std::string>;
    // The first three properties are the report at the start and the last two come from the
    // toggles. Effects were not toggled, so their property appears once.
    EXPECT_THAT(
        rig.sink->userProperties(),
        ElementsAre(Property{"user_music_enable", "1"}, Property{"user_audio_enable", "0"},
                    Property{"user_vibrate_enable", "1"}, Property{"user_music_enable", "0"},
                    Property{"user_vibrate_enable", "0"}));
}

}  // namespace
}  // namespace tess
