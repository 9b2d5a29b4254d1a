/*
 * Checks a single audio source without the manager: how its time runs, when it ends, and what it
 * tells the output. The fixture attaches a recording output to a bare scene, and each step
 * advances the playing sources by the given seconds. Steps such as 0.25 s are exact in binary, so
 * ends and wraps fall on a known frame. The last test leaves the output out to show that the
 * timing does not depend on it.
 */
#include "engine/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio_output.h"
#include "engine/scene.h"

namespace tess {
namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    // The output is declared above the scene, so it is built first and destroyed last.
    AudioSourceTest() { scene.outputs().attachAudio(output); }

    // The scene owns the source, so the reference is good only until its object is destroyed. The
    // clip fields are filled in before play() is called.
    AudioSource& makeSource(const std::string& clip, float seconds, bool loop) {
        AudioSource& source = scene.createObject(clip).addComponent<AudioSource>();
        source.clip = clip;
        source.clipLength = seconds;
        source.loop = loop;
        return source;
    }

    std::shared_ptr<RecordingAudioOutput> output = std::make_shared<RecordingAudioOutput>();
    Scene scene;
};

TEST_F(AudioSourceTest, OneShotStopsByItselfAtTheEndOfItsClip) {
    AudioSource& shot = makeSource("pop", 0.5f, false);
    scene.step(0.25f);
    shot.play();
    // Half of the 0.5 s clip has passed here; the next step reaches the end and the source stops
    // without a call to stop.
    scene.step(0.25f);
    EXPECT_TRUE(shot.isPlaying());
    EXPECT_TRUE(output->playingVolume(shot.id()).has_value());
    scene.step(0.25f);
    EXPECT_FALSE(shot.isPlaying());
    EXPECT_FALSE(output->playingVolume(shot.id()).has_value());
}

TEST_F(AudioSourceTest, LoopWrapsAroundAndKeepsPlaying) {
    AudioSource& song = makeSource("song", 1.0f, true);
    scene.step(0.25f);
    song.play();
    // Five steps make 1.25 s on a 1 s clip, which leaves 0.25 s after the wrap. The wrap is no new
    // start for the output.
    for (int i = 0; i < 5; ++i) scene.step(0.25f);
    EXPECT_TRUE(song.isPlaying());
    EXPECT_FLOAT_EQ(song.time(), 0.25f);
    EXPECT_EQ(output->started().size(), 1u);
}

TEST_F(AudioSourceTest, PlayWhilePlayingRestartsFromTheBeginning) {
    AudioSource& shot = makeSource("pop", 1.0f, false);
    scene.step(0.25f);
    shot.play();
    scene.step(0.5f);
    shot.play();
    EXPECT_EQ(shot.time(), 0.0f);
    ASSERT_EQ(output->started().size(), 2u);
    EXPECT_EQ(output->started()[0].source, output->started()[1].source);
    // Two steps have run before the second play, so it is recorded in frame 2.
    EXPECT_EQ(output->started()[1].frame, 2u);
    EXPECT_TRUE(output->playingVolume(shot.id()).has_value());
}

TEST_F(AudioSourceTest, OutputHearsVolumeChangesOnlyOfPlayingSourcesClamped) {
    AudioSource& shot = makeSource("pop", 1.0f, false);
    shot.setVolume(0.4f);
    // The 0.4 set before playing reaches the output as the starting volume; later changes are
    // passed on while the source plays, clamped to 0 to 1.
    shot.play();
    EXPECT_EQ(output->playingVolume(shot.id()), 0.4f);
    shot.setVolume(1.5f);
    EXPECT_EQ(shot.volume(), 1.0f);
    EXPECT_EQ(output->playingVolume(shot.id()), 1.0f);
    shot.setVolume(-0.5f);
    EXPECT_EQ(output->playingVolume(shot.id()), 0.0f);
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceStopsItsSound) {
    AudioSource& song = makeSource("song", 10.0f, true);
    song.play();
    // The id is copied first, because the source itself is gone after the step.
    const AudioSourceId id = song.id();
    song.gameObject().destroy();
    scene.step(0.25f);
    EXPECT_FALSE(output->playingVolume(id).has_value());
}

TEST_F(AudioSourceTest, EverySourceOfASceneHasItsOwnId) {
    const AudioSource& a = makeSource("a", 1.0f, false);
    const AudioSource& b = makeSource("b", 1.0f, false);
    EXPECT_NE(a.id(), b.id());
}

TEST(AudioSourceWithoutOutputTest, PlaysSilentlyAndStillEnds) {
    Scene scene;
    AudioSource& shot = scene.createObject("pop").addComponent<AudioSource>();
    shot.clipLength = 0.5f;
    shot.play();
    EXPECT_TRUE(shot.isPlaying());
    scene.step(0.5f);
    EXPECT_FALSE(shot.isPlaying());
}

}  // namespace
}  // namespace tess
