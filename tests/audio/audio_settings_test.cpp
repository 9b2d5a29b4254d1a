/*
 * Checks how the audio manager loads, changes and reports its music, effect and vibration
 * switches. Each test that needs stored values writes them to the rig's memory store before
 * start(), since that call builds the manager and runs the frame in which it starts. Two
 * parameterized suites compare the getters with the stored integers, first after loading and then
 * after toggling. The listener tests put a component into the same scene and step frames to see
 * when its reports arrive, and that none arrive once its object is destroyed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/audio_settings_listener.h"
#include "audio_rig.h"

namespace tess {
namespace {

using audio_test::AudioRig;

// One store content and the switch states it must load as. The name becomes the test's suffix, so
// it has to be unique and hold only characters that gtest accepts.
struct StoredSettings {
    const char* name;
    std::optional<int> music, effect, vibrate;  // none: key absent
    bool musicOn, effectOn, vibrateOn;
};

class AudioLoadSettingsTest : public ::testing::TestWithParam<StoredSettings> {};

TEST_P(AudioLoadSettingsTest, ASettingIsOnExactlyWhenStoredAsOne) {
    const StoredSettings& s = GetParam();
    AudioRig rig;
    // An empty optional leaves its key unwritten, so the Absent row tests the manager's own
    // default, which is on, and not a stored value.
    if (s.music) rig.prefs->writeInt("music_enable", *s.music);
    if (s.effect) rig.prefs->writeInt("effect_enable", *s.effect);
    if (s.vibrate) rig.prefs->writeInt("vibrate_enable", *s.vibrate);
    rig.start();
    EXPECT_EQ(rig.manager->isMusicEnable(), s.musicOn);
    EXPECT_EQ(rig.manager->isEffectEnable(), s.effectOn);
    EXPECT_EQ(rig.manager->isVibrateEnable(), s.vibrateOn);
    // Silenced music still plays, at volume 0.
    const AudioSource* track = rig.manager->bg();
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->isPlaying());
    // ownVolumes was recorded before the first frame, so muting cannot have altered it. Index 1
    // means the manager is expected to begin with the second track of bgList.
    EXPECT_EQ(track->volume(), s.musicOn ? rig.ownVolumes[1] : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Stores, AudioLoadSettingsTest,
                         ::testing::Values(StoredSettings{"Absent", {}, {}, {}, true, true, true},
                                           StoredSettings{"MusicOff", 0, 1, 1, false, true, true},
                                           StoredSettings{"MusicOnly", 1, 0, 0, true, false, false},
                                           // garbage reads as off
                                           StoredSettings{"Garbage", 7, -1, 2, false, false,
                                                          false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ties a store key to the member functions that flip and read it, so one test body serves the
// three switches.
struct Toggle {
    const char* key;
    bool (AudioManager::*change)();
    bool (AudioManager::*isOn)() const;
    int storedStart;
};

class AudioToggleTest : public ::testing::TestWithParam<Toggle> {};

TEST_P(AudioToggleTest, EachToggleSavesFlushesAndTwiceReturnsToTheStart) {
    const Toggle& t = GetParam();
    AudioRig rig;
    rig.prefs->writeInt(t.key, t.storedStart);
    rig.start();
    AudioManager& manager = *rig.manager;
    const bool startOn = t.storedStart == 1;
    ASSERT_EQ((manager.*t.isOn)(), startOn);

    // A stored 1 expects off and then on; a stored 0 expects on and then off. The second pass
    // shows that two toggles cancel out.
    for (const bool expected : {!startOn, startOn}) {
        // Counted afresh in each pass, so flushes from start-up or the earlier toggle do not hide
        // a missing or doubled one.
        const int flushes = rig.prefs->flushCount();
        EXPECT_EQ((manager.*t.change)(), expected);
        EXPECT_EQ((manager.*t.isOn)(), expected);
        // The fallback -1 equals neither expected value, so a key that was never saved fails here.
        EXPECT_EQ(rig.prefs->readInt(t.key, -1), expected ? 1 : 0);
        EXPECT_EQ(rig.prefs->flushCount(), flushes + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, AudioToggleTest,
    ::testing::Values(
        Toggle{"music_enable", &AudioManager::changeMusicState, &AudioManager::isMusicEnable, 1},
        Toggle{"music_enable", &AudioManager::changeMusicState, &AudioManager::isMusicEnable, 0},
        Toggle{"effect_enable", &AudioManager::changeEffectState, &AudioManager::isEffectEnable, 1},
        Toggle{"effect_enable", &AudioManager::changeEffectState, &AudioManager::isEffectEnable, 0},
        Toggle{"vibrate_enable", &AudioManager::changeVibrateState, &AudioManager::isVibrateEnable,
               1},
        Toggle{"vibrate_enable", &AudioManager::changeVibrateState, &AudioManager::isVibrateEnable,
               0}),
    [](const auto& info) {
        // Each key appears twice in the table; the suffix keeps the names apart, as in
        // "music_enable_startingOn".
        return std::string(info.param.key) +
               (info.param.storedStart == 1 ? "_startingOn" : "_startingOff");
    });

// Stands in for the analytics component that sets the user properties.
class SettingsJournal : public MBehaviour, public AudioSettingsListener {
  public:
    // One list for the three callbacks, so a comparison also checks the order in which they came.
    std::vector<std::string> entries;
    void onMusicSetting(bool on) override { entries.push_back(on ? "music on" : "music off"); }
    void onEffectSetting(bool on) override { entries.push_back(on ? "audio on" : "audio off"); }
    void onVibrateSetting(bool on) override {
        entries.push_back(on ? "vibrate on" : "vibrate off");
    }
};

TEST(AudioSettingsListenerTest, HearsTheLoadedSettingsAfterATenthAndEveryToggleAtOnce) {
    AudioRig rig;
    rig.prefs->writeInt("effect_enable", 0);
    rig.start();
    SettingsJournal& journal = rig.scene->createObject("Analytics").addComponent<SettingsJournal>();
    rig.manager->setSettingsListener(&journal);

    // Frame 1 ran at 1/60 s; the report is due 0.1 s after it, in frame 7.
    rig.steps(5);
    // Five frames make about 0.083 s, still short of the delay; the sixth brings it to 0.1 s.
    EXPECT_TRUE(journal.entries.empty());
    rig.steps(1);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"music on", "audio off", "vibrate on"}));

    // Drops the loaded settings so that only the toggles are compared. No frame runs before the
    // check, so each toggle has to call the listener directly.
    journal.entries.clear();
    rig.manager->changeMusicState();
    rig.manager->changeEffectState();
    rig.manager->changeVibrateState();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"music off", "audio on", "vibrate off"}));
}

TEST(AudioSettingsListenerTest, ADestroyedListenerIsNoLongerCalled) {
    AudioRig rig;
    rig.start();
    SettingsJournal& journal = rig.scene->createObject("Analytics").addComponent<SettingsJournal>();
    rig.manager->setSettingsListener(&journal);
    journal.gameObject().destroy();
    rig.manager->changeMusicState();
    EXPECT_TRUE(journal.entries.empty());  // memory is freed only at the end of the frame
    rig.steps(10);  // the listener's memory is gone now, and the delayed report ran
    // Music was on by default and the first toggle turned it off, so this second one returns true.
    EXPECT_TRUE(rig.manager->changeMusicState());
    EXPECT_EQ(rig.scene->find("Analytics"), nullptr);
}

}  // namespace
}  // namespace tess
