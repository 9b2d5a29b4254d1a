/*
 * Checks how the audio manager picks, mutes and fades its background music. The tests start an
 * AudioRig, ask the manager for changes, step the scene and compare the current track with
 * ownVolumes, which the rig reads before the first frame alters anything. Three volumes matter:
 * the track's own one, the target set by a fade, and the current one that moves towards the target
 * frame by frame. Choosing a track resets these to the new track's own volume, and switching music
 * off holds the volume at 0 while the track keeps running.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio_rig.h"

namespace tess {
namespace {

using audio_test::AudioRig;

TEST(AudioMusicTest, FreshStoreStartsOnTheSecondTrackThenChoosesAnother) {
    AudioRig rig;
    rig.start();
    // Without has_first_music in the store the manager starts on index 1 whatever the seed.
    ASSERT_EQ(rig.bgIndex(), 1);
    const AudioSource* first = rig.manager->bg();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(rig.output->clipNames(), (std::vector<std::string>{first->clip}));
    EXPECT_EQ(rig.output->started()[0].frame, 1u);
    EXPECT_FLOAT_EQ(rig.manager->musicVolume(), rig.ownVolumes[1]);
    EXPECT_EQ(rig.output->playingVolume(first->id()), rig.ownVolumes[1]);
    // The flag is saved and flushed during the first frame, so the fixed opening track is used
    // once per store.
    EXPECT_EQ(rig.prefs->readInt("has_first_music"), 1);
    EXPECT_GE(rig.prefs->flushCount(), 1);

    rig.manager->randomBackground();
    EXPECT_NE(rig.bgIndex(), 1);
    EXPECT_FALSE(first->isPlaying());
    // The output reports no volume at all for a stopped source, unlike a muted one, which reports
    // 0.
    EXPECT_FALSE(rig.output->playingVolume(first->id()).has_value());
}

TEST(AudioMusicTest, AtLeastSixTracksSoAChoiceAlwaysDiffers) {
    AudioRig rig;
    rig.start();
    // A set of addresses drops repeats, so equal sizes below mean that no track is listed twice.
    const std::set<const AudioSource*> distinct = [&] {
        std::set<const AudioSource*> tracks;
        for (const auto& track : rig.manager->bgList) tracks.insert(track.get());
        return tracks;
    }();
    EXPECT_GE(distinct.size(), 6u);
    EXPECT_EQ(distinct.size(), rig.manager->bgList.size());
    EXPECT_EQ(distinct.count(nullptr), 0u);
    for (const auto& track : rig.manager->bgList) EXPECT_TRUE(track->loop);
}

struct LevelRange {
    int levelUnlocked;
    bool firstSixOnly;
};

class AudioMusicRangeTest : public ::testing::TestWithParam<LevelRange> {};

TEST_P(AudioMusicRangeTest, ChoicesStayInRangeCoverItAndNeverRepeat) {
    AudioRig rig;
    // With the flag already set the opening track is drawn too, so it must obey the same range as
    // later choices.
    rig.prefs->writeInt("has_first_music", 1);
    rig.prefs->writeInt("level_unlocked", GetParam().levelUnlocked);
    // The level doubles as the random seed, giving each case its own repeatable sequence. A level
    // of -4 simply converts to a huge unsigned seed.
    rig.start(GetParam().levelUnlocked);
    const int trackCount = static_cast<int>(rig.manager->bgList.size());
    ASSERT_GT(trackCount, 6);  // or the two ranges could not be told apart
    const int candidates = GetParam().firstSixOnly ? 6 : trackCount;
    std::set<int> seen;
    int previous = rig.bgIndex();
    ASSERT_GE(previous, 0);
    ASSERT_LT(previous, candidates);
    for (int choice = 0; choice < 300; ++choice) {
        rig.manager->randomBackground();
        const int index = rig.bgIndex();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, candidates);
        ASSERT_NE(index, previous);
        // Inserting the previous index, not the new one, counts the opening track as well; the
        // last choice is added after the loop.
        seen.insert(previous);
        previous = index;
    }
    seen.insert(previous);
    EXPECT_EQ(static_cast<int>(seen.size()), candidates);
}

// Levels 5 and 6 sit on the two sides of the switch: up to 5 the first six tracks are used, from 6
// on the whole list.
INSTANTIATE_TEST_SUITE_P(Levels, AudioMusicRangeTest,
                         ::testing::Values(LevelRange{1, true}, LevelRange{5, true},
                                           LevelRange{-4, true},  // a broken saved level
                                           LevelRange{6, false}, LevelRange{40, false}),
                         [](const ::testing::TestParamInfo<LevelRange>& info) {
                             // Test names cannot hold a minus sign, so -4 becomes LevelMinus4.
                             const int level = info.param.levelUnlocked;
                             return (level < 0 ? "LevelMinus" : "Level") +
                                    std::to_string(std::abs(level));
                         });

TEST(AudioMusicTest, MusicOffKeepsTheTrackRunningSilentlyAndOnRestoresItAtOnce) {
    AudioRig rig;
    rig.start();
    AudioSource* track = rig.manager->bg();
    const float own = rig.ownVolumes[1];

    EXPECT_FALSE(rig.manager->changeMusicState());
    EXPECT_EQ(rig.manager->bg(), track);
    EXPECT_TRUE(track->isPlaying());
    EXPECT_EQ(rig.output->playingVolume(track->id()), 0.0f);
    rig.steps(30);
    EXPECT_EQ(track->volume(), 0.0f);
    // Fading is for the result popup; it must not bring silenced music back.
    rig.manager->fadeOutMusic();
    // Both fades are called while music is off, so a target set by either would show as a volume
    // above 0 within the next 30 frames.
    rig.manager->fadeInMusic();
    rig.steps(30);
    EXPECT_EQ(track->volume(), 0.0f);

    EXPECT_TRUE(rig.manager->changeMusicState());
    // No step lies between the toggle and this check, so the volume has to return by a jump and
    // not by a glide.
    EXPECT_EQ(track->volume(), own);
    EXPECT_EQ(rig.manager->currentMusicVolume(), own);
    EXPECT_EQ(rig.output->playingVolume(track->id()), own);
    EXPECT_EQ(rig.output->started().size(), 1u);  // not restarted
    EXPECT_GT(track->time(), 0.0f);
}

// A track silenced or faded while it played must come back at its own volume
// when it is chosen again later.
TEST(AudioMusicTest, ATrackChosenAgainPlaysAtItsOwnVolume) {
    AudioRig rig;
    rig.prefs->writeInt("music_enable", 0);
    rig.start();
    // Tracks picked while music is off are muted in turn. Their own volumes must be remembered
    // apart from the 0 they play at, or switching music on would restore silence.
    for (int choice = 0; choice < 60; ++choice) rig.manager->randomBackground();
    rig.manager->changeMusicState();
    EXPECT_EQ(rig.manager->bg()->volume(), rig.ownVolumes[rig.bgIndex()]);

    for (int choice = 0; choice < 60; ++choice) {
        rig.manager->fadeOutMusic();
        // 200 frames are enough to land on 0.2 even from full volume: 0.8 * 0.98^200 is about
        // 0.014, inside the 0.02 snap distance. The track is therefore left at the faded volume
        // when the next one is chosen.
        rig.steps(200);
        rig.manager->randomBackground();
        const float own = rig.ownVolumes[rig.bgIndex()];
        ASSERT_EQ(rig.manager->bg()->volume(), own);
        ASSERT_EQ(rig.manager->targetMusicVolume(), own);
    }
}

class AudioMusicGlideTest : public ::testing::TestWithParam<float> {};

// The glide steps per frame: the same values at any frame time.
TEST_P(AudioMusicGlideTest, FadeOutGlidesTwoPercentAFrameAndSnapsOntoTheTarget) {
    AudioRig rig;
    rig.start();
    AudioManager& manager = *rig.manager;
    const AudioSource& track = *manager.bg();
    manager.fadeOutMusic();
    EXPECT_EQ(manager.targetMusicVolume(), 0.2f);

    float previous = manager.currentMusicVolume();
    int frames = 0;
    while (manager.currentMusicVolume() != 0.2f) {
        // The counter is raised inside the assertion, which also ends the loop if the volume never
        // reaches exactly 0.2.
        ASSERT_LT(++frames, 1000) << "never landed";
        rig.scene->step(GetParam());
        // Each frame keeps 98 % of the volume and adds 2 % of the target: 0.7 becomes 0.686 +
        // 0.004 = 0.69. The frame time has no part in it.
        const float glided = previous * 0.98f + 0.2f * 0.02f;
        const float now = manager.currentMusicVolume();
        // The distance is taken after the glide step, so 0.2203 glides to 0.2199 and lands on 0.2
        // in that same frame. Without the snap the loop's exact comparison could not be relied on
        // to end.
        if (std::fabs(glided - 0.2f) < 0.02f) {
            ASSERT_EQ(now, 0.2f) << "frame " << frames;
        } else {
            ASSERT_NEAR(now, glided, 1e-6f) << "frame " << frames;
        }
        ASSERT_EQ(track.volume(), now);
        previous = now;
    }
    // More than 100 frames also needs a track that starts at least about 0.15 away from 0.2, since
    // 0.15 * 0.98^100 is about 0.02.
    EXPECT_GT(frames, 100);  // 2 % a frame, not a jump
    rig.steps(10);
    EXPECT_EQ(track.volume(), 0.2f);

    manager.fadeInMusic();
    rig.steps(500);
    EXPECT_EQ(track.volume(), rig.ownVolumes[1]);
    EXPECT_EQ(manager.currentMusicVolume(), manager.musicVolume());
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, AudioMusicGlideTest,
                         ::testing::Values(1.0f / 120, 1.0f / 60, 0.1f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // Rounding gives whole numbers for the names: Fps120, Fps60 and
                             // Fps10.
                             return "Fps" + std::to_string(std::lround(1 / info.param));
                         });

TEST(AudioMusicTest, UpdateMusicVolumeJumpsOrGlides) {
    AudioRig rig;
    rig.start();
    AudioManager& manager = *rig.manager;
    manager.updateMusicVolume(0.3f, false);
    EXPECT_EQ(manager.bg()->volume(), 0.3f);
    EXPECT_EQ(manager.currentMusicVolume(), 0.3f);

    manager.updateMusicVolume(0.9f, true);
    // A glide only sets the target; the volume moves in the next frame, from 0.3 to 0.294 + 0.018
    // = 0.312.
    EXPECT_EQ(manager.bg()->volume(), 0.3f);
    rig.steps(1);
    EXPECT_NEAR(manager.bg()->volume(), 0.3f * 0.98f + 0.9f * 0.02f, 1e-6f);
}

}  // namespace
}  // namespace tess
