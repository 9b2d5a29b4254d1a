// A device that arrives after the game started: what loops is carried over to
// it, what played once and ended meanwhile is not, and then it gets everything.
#include "engine/late_audio_output.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace tess {
namespace {

// The test holds the promise and the output under test holds its future, so each test decides when
// the device arrives. The promise must be declared before the output, whose initializer calls
// get_future on it.
class LateAudioTest : public ::testing::Test {
  protected:
    LateAudioTest() : late(opening.get_future()) {}

    void start(AudioSourceId source, std::string_view clip, bool loop, float volume = 1) {
        late.sourceStarted({source, clip, volume, loop, 0});
    }
    // A promise takes its value once, so a test can call this a single time. The poll makes the
    // output pick up the device at once.
    void arrive() {
        opening.set_value({device, {}});
        late.poll();
    }

    std::promise<OpenedAudio> opening;
    LateAudioOutput late;
    std::shared_ptr<RecordingAudioOutput> device = std::make_shared<RecordingAudioOutput>();
};

TEST_F(LateAudioTest, LoopsStillPlayingWhenTheDeviceArrivesStartOnItAtTheirVolume) {
    start(1, "music/track1", true);
    start(2, "button01", false);
    start(3, "fuse", true);
    start(4, "wind", true);
    late.volumeChanged(1, 0.25f);
    late.sourceStopped(4);
    start(3, "tick", false);  // the same source restarted with a one-shot
    EXPECT_FALSE(late.settled());

    arrive();
    EXPECT_TRUE(late.settled());
    // Source 2 was a one-shot, source 3 was last started as one, and source 4 was stopped, which
    // leaves source 1.
    EXPECT_EQ(device->clipNames(), std::vector<std::string>{"music/track1"});
    // The volume is the one set while waiting, not the 1 it was started with.
    EXPECT_EQ(device->playingVolume(1), 0.25f);
}

TEST_F(LateAudioTest, OnceArrivedEveryCallGoesThrough) {
    arrive();
    start(5, "button01", false, 0.5f);
    late.volumeChanged(5, 0.75f);
    EXPECT_EQ(device->playingVolume(5), 0.75f);
    late.sourceStopped(5);
    EXPECT_FALSE(device->playingVolume(5));
    late.reopen();
    EXPECT_EQ(device->reopenCount(), 1);
    // The clip is still listed after its source stopped: the list records starts, not what is
    // playing now.
    EXPECT_EQ(device->clipNames(), std::vector<std::string>{"button01"});
}

TEST_F(LateAudioTest, AnArrivalSeenByAnyCallIsUsedWithoutWaitingForThePoll) {
    start(1, "music/track1", true);
    opening.set_value({device, {}});
    // There is no poll here. This call has to notice the device itself and hand over the waiting
    // loop before its own clip, which fixes the order expected below.
    start(2, "button01", false);
    EXPECT_EQ(device->clipNames(), (std::vector<std::string>{"music/track1", "button01"}));
}

TEST_F(LateAudioTest, WithNoDeviceTheGameGoesOnSilent) {
    start(1, "music/track1", true);
    opening.set_value({nullptr, "no audio device"});
    late.poll();
    // Settled means that the opening has ended, with or without a device.
    EXPECT_TRUE(late.settled());
    // Nothing to forward to, and nothing kept for a device that never comes.
    start(2, "music/track2", true);
    late.volumeChanged(2, 0.5f);
    late.sourceStopped(2);
    late.reopen();
    late.poll();
}

TEST(LateAudio, ADeviceArrivingWhileTheAppIsAwayArrivesHeld) {
    struct Device : AudioOutput {
        bool suspended = false;
        void sourceStarted(const AudioStart&) override {}
        void sourceStopped(AudioSourceId) override {}
        void volumeChanged(AudioSourceId, float) override {}
        void setSuspended(bool held) override { suspended = held; }
    };
    std::promise<OpenedAudio> opening;
    LateAudioOutput late(opening.get_future());
    const auto device = std::make_shared<Device>();
    // The hold comes before there is a device to pass it to, so it has to be remembered and
    // applied on arrival.
    late.setSuspended(true);
    opening.set_value({device, {}});
    late.poll();
    EXPECT_TRUE(device->suspended);
    late.setSuspended(false);
    EXPECT_FALSE(device->suspended);
}

}  // namespace
}  // namespace tess
