/*
 * Drives the real audio manager through its effect calls and checks what reaches a recording
 * output. A manager test builds an AudioRig, writes any stored settings before start(), plays
 * sounds, then reads back the started clips, the playing volumes and the child objects under the
 * manager. A plain play reuses the child source of that name, while a duplicated play adds a
 * short-lived copy beside it, so counting copies tells the two apart. The effect and vibration
 * settings and the event component that plays through the scene's manager are covered the same
 * way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "audio/audio_event.h"
#include "audio/audio_manager.h"
#include "audio_rig.h"
#include "engine/audio_source.h"

namespace tess {
namespace {

using audio_test::AudioRig;

// Copies of an effect: live sources under the manager playing its clip, the original left out.
std::vector<const AudioSource*> copiesOf(const AudioRig& rig, const std::string& name) {
    // The pointers belong to the scene and dangle once a step removes the copies, so call this
    // again after stepping. A destroyed child can stay listed until the frame ends, which is why
    // its flag is checked.
    std::vector<const AudioSource*> copies;
    const GameObject& root = rig.manager->gameObject();
    const GameObject* original = root.findChild(name);
    for (const auto& child : root.children()) {
        if (child->isDestroyed() || child.get() == original) continue;
        const AudioSource* source = child->getComponent<AudioSource>();
        if (source && source->clip == name) copies.push_back(source);
    }
    return copies;
}

TEST(AudioEffectsTest, EveryNamedSoundIsAChildWithItsClip) {
    AudioRig rig;
    rig.start();
    const std::vector<std::string> names = {
        "button01",         "exit_popup", "select_item", "select_wrong",   "combo",
        "combo1",           "combo2",     "combo3",      "combo4",         "combo5",
        "combo6",           "combo7",     "combo8",      "eat_star",       "suggest_items",
        "swap_items",       "mix_items",  "bomb_defuse", "bomb_explosion", "rocket_flying",
        "rocket_explosion", "coin_up",    "coin_blast"};
    for (const std::string& name : names) {
        const GameObject* child = rig.manager->gameObject().findChild(name);
        // ASSERT rather than EXPECT, as the lines below dereference the pointer.
        ASSERT_NE(child, nullptr) << name;
        const AudioSource* source = child->getComponent<AudioSource>();
        ASSERT_NE(source, nullptr) << name;
        EXPECT_EQ(source->clip, name);
        EXPECT_FALSE(source->loop) << name;
        EXPECT_GT(source->clipLength, 0.0f) << name;
    }
}

TEST(AudioEffectsTest, PlayAudioRestartsTheOneSourceOfTheName) {
    AudioRig rig;
    rig.start();
    const AudioSource* button =
        rig.manager->gameObject().findChild("button01")->getComponent<AudioSource>();
    rig.manager->playAudio("button01");
    rig.steps(3);
    rig.manager->playAudio("button01");
    // Both plays are recorded as starts, yet there is no copy: the second play rewound the same
    // source, which had run for 3 frames, to 0.
    EXPECT_EQ(rig.effectsStarted(), (std::vector<std::string>{"button01", "button01"}));
    EXPECT_EQ(button->time(), 0.0f);
    EXPECT_TRUE(copiesOf(rig, "button01").empty());
}

TEST(AudioEffectsTest, DuplicatedPlaysInOneFrameOverlapAndTheCopiesGoTenSecondsLater) {
    AudioRig rig;
    rig.start();
    const AudioSource* original =
        rig.manager->gameObject().findChild("coin_blast")->getComponent<AudioSource>();
    // A volume of -1 makes the copy take the original's volume, which the loop over the copies
    // compares.
    for (int i = 0; i < 3; ++i) rig.manager->playDuplicatedAudio("coin_blast", -1);

    const std::vector<const AudioSource*> copies = copiesOf(rig, "coin_blast");
    ASSERT_EQ(copies.size(), 3u);
    std::set<AudioSourceId> ids;
    for (const AudioSource* copy : copies) {
        ids.insert(copy->id());
        EXPECT_EQ(rig.output->playingVolume(copy->id()), original->volume());
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(rig.effectsStarted(), (std::vector<std::string>(3, "coin_blast")));
    EXPECT_FALSE(original->isPlaying());

    // A quarter second is exact in binary, so the count of frames is too.
    for (int i = 0; i < 39; ++i) rig.scene->step(0.25f);
    // 39 steps of 0.25 s make 9.75 s, just short of ten seconds; the 40th reaches 10.0 s and
    // removes all three copies together.
    EXPECT_EQ(copiesOf(rig, "coin_blast").size(), 3u);
    rig.scene->step(0.25f);
    EXPECT_TRUE(copiesOf(rig, "coin_blast").empty());
    // Comparing addresses proves that the cleanup took the copies and left the named source in
    // place.
    EXPECT_EQ(rig.manager->gameObject().findChild("coin_blast")->getComponent<AudioSource>(),
              original);
}

TEST(AudioEffectsTest, DuplicatedPlayWithAVolumeLeavesTheOriginalAlone) {
    AudioRig rig;
    rig.start();
    const AudioSource* original =
        rig.manager->gameObject().findChild("eat_star")->getComponent<AudioSource>();
    // Read before the play, so that a volume written to the original would show up as a
    // difference.
    const float own = original->volume();
    rig.manager->playDuplicatedAudio("eat_star", 0.25f);
    const std::vector<const AudioSource*> copies = copiesOf(rig, "eat_star");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(rig.output->playingVolume(copies[0]->id()), 0.25f);
    EXPECT_EQ(original->volume(), own);
}

// One call that must stay silent. The text in what becomes the test name, so it holds letters and
// digits only; effectsOn is the stored setting the manager starts with.
struct SilentPlay {
    const char* what;
    bool effectsOn;
    std::function<void(AudioManager&)> play;
};

class AudioSilentPlayTest : public ::testing::TestWithParam<SilentPlay> {};

TEST_P(AudioSilentPlayTest, PlaysNothing) {
    AudioRig rig;
    // The setting has to be in the store before start(), which runs the frame in which the manager
    // starts.
    rig.prefs->writeInt("effect_enable", GetParam().effectsOn ? 1 : 0);
    rig.start();
    // Counted after start(), when the manager's own children exist. A copy lives for ten seconds
    // and would still be there after the single step below, so an unchanged count shows that none
    // was made.
    const size_t children = rig.manager->gameObject().children().size();
    GetParam().play(*rig.manager);
    rig.steps(1);
    EXPECT_TRUE(rig.effectsStarted().empty());
    EXPECT_EQ(rig.manager->gameObject().children().size(), children);
}

// Effects switched off and a name without a child are each tried with both ways to play. The last
// case covers a child that has no source to play.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioSilentPlayTest,
    ::testing::Values(
        SilentPlay{"EffectsOffButton", false, [](AudioManager& m) { m.playAudio("button01"); }},
        SilentPlay{"EffectsOffDuplicated", false,
                   [](AudioManager& m) { m.playDuplicatedAudio("select_item", -1); }},
        SilentPlay{"UnknownName", true, [](AudioManager& m) { m.playAudio("no_such_sound"); }},
        SilentPlay{"UnknownNameDuplicated", true,
                   [](AudioManager& m) { m.playDuplicatedAudio("no_such_sound", -1); }},
        SilentPlay{"ChildWithoutSource", true, [](AudioManager& m) { m.playAudio("Music"); }}),
    [](const ::testing::TestParamInfo<SilentPlay>& info) { return std::string(info.param.what); });

TEST(AudioEffectsTest, EffectsTurnedOffLetPlayingSoundsFinish) {
    AudioRig rig;
    rig.start();
    rig.manager->playAudio("bomb_explosion");
    const AudioSource* bomb =
        rig.manager->gameObject().findChild("bomb_explosion")->getComponent<AudioSource>();
    // The toggle returns the new state, so false means that effects are now off. It stops later
    // plays from starting and leaves the running source alone.
    EXPECT_FALSE(rig.manager->changeEffectState());
    EXPECT_TRUE(bomb->isPlaying());
}

// Vibration stored as 1 gives one tap for one call, stored as 0 gives none.
struct HapticCase {
    int storedVibrate;
    int expectedTaps;
};

class AudioHapticTest : public ::testing::TestWithParam<HapticCase> {};

TEST_P(AudioHapticTest, DoHapticTapsOnlyWithVibrationOn) {
    AudioRig rig;
    rig.prefs->writeInt("vibrate_enable", GetParam().storedVibrate);
    rig.start();
    rig.manager->doHaptic();
    EXPECT_EQ(rig.haptics->softImpactCount(), GetParam().expectedTaps);
}

INSTANTIATE_TEST_SUITE_P(Settings, AudioHapticTest,
                         ::testing::Values(HapticCase{1, 1}, HapticCase{0, 0}),
                         [](const ::testing::TestParamInfo<HapticCase>& info) {
                             return "Stored" + std::to_string(info.param.storedVibrate);
                         });

TEST(AudioEventTest, AnimationEventsPlayThroughTheManager) {
    AudioRig rig;
    rig.start();
    // The component is handed no manager here; it reaches the scene's one by itself.
    const AudioEvent& event = rig.scene->createObject("Chest").addComponent<AudioEvent>();
    event.onAudioEvent("exit_popup");
    event.onAudioDuplicatedEvent("coin_up");
    EXPECT_EQ(rig.effectsStarted(), (std::vector<std::string>{"exit_popup", "coin_up"}));
    // One copy shows that the second event took the duplicated path and not the plain one.
    EXPECT_EQ(copiesOf(rig, "coin_up").size(), 1u);
}

TEST(AudioEventTest, WithoutAManagerNothingPlays) {
    Scene scene;
    // The output is attached so that a sound would be recorded; an empty list then means that
    // nothing played, not that nobody listened.
    const auto output = std::make_shared<RecordingAudioOutput>();
    scene.outputs().attachAudio(output);
    const AudioEvent& event = scene.createObject("Chest").addComponent<AudioEvent>();
    event.onAudioEvent("button01");
    event.onAudioDuplicatedEvent("coin_up");
    scene.step(AudioRig::DT);
    EXPECT_TRUE(output->started().empty());
}

}  // namespace
}  // namespace tess
