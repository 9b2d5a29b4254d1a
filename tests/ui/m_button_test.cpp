/*
 * Runs an MButton in a real scene and checks its click sound, its silences and its scaling under a
 * press. The fixture puts a collider, a Button and the MButton on one object, so a queued tap is
 * handled by the next scene frame and shows up both in the click counter and in the recorded clip
 * names. The scaling tests call the pointer handlers directly, which lets them hold a press across
 * many frames.
 */
#include "ui/m_button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/audio_setup.h"
#include "engine/audio_output.h"
#include "engine/button.h"
#include "engine/drawables.h"
#include "engine/scene.h"

namespace tess {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float DT = 1.0f / 60;
constexpr Vec2 BUTTON_POINT{3, 4};

class MButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene->outputs().attachAudio(output);
        audio = scene->instantiate(buildAudioManager, "Audio").getComponent<AudioManager>();
        GameObject& object = scene->createObject("Button");
        object.setLocalPosition({BUTTON_POINT.x, BUTTON_POINT.y, 0});
        object.setLocalScale({2, 2, 1});
        object.addComponent<BoxCollider>();
        object.addComponent<Button>().addClickListener([this] { ++clicks; });
        button = &object.addComponent<MButton>();
    }
    void steps(int frames) {
        for (int i = 0; i < frames; ++i) scene->step(DT);
    }
    void tap() {
        scene->queueTap(BUTTON_POINT);
        scene->step(DT);
    }
    // Music clips share the recording with effects, so they are dropped by prefix to let the tests
    // compare the exact list of effects.
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> effects;
        for (const std::string& clip : output->clipNames()) {
            if (!clip.starts_with("music/")) effects.push_back(clip);
        }
        return effects;
    }

    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::shared_ptr<RecordingAudioOutput> output = std::make_shared<RecordingAudioOutput>();
    AudioManager* audio = nullptr;
    MButton* button = nullptr;
    int clicks = 0;
};

TEST_F(MButtonTest, ClicksWithButton01OrWithExitPopupWhenNegative) {
    // Ten frames come to about 0.167 s, which is past the opening 0.1 s of silence.
    steps(10);
    tap();
    button->negativeSound = true;
    tap();
    EXPECT_THAT(effectsPlayed(), ElementsAre("button01", "exit_popup"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(MButtonTest, AButtonIsSilentForItsFirstTenthOfASecond) {
    // Two frames plus the tap's own frame make 0.05 s, still inside the silent period. The click
    // itself must count all the same.
    steps(2);
    tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(effectsPlayed(), IsEmpty());
}

TEST_F(MButtonTest, WithSoundEffectsOffAPressPlaysNoClick) {
    steps(10);
    // The opening silence is already over here, so a missing sound can only come from this switch.
    audio->changeEffectState();
    tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(effectsPlayed(), IsEmpty());
}

TEST_F(MButtonTest, ASwellingButtonGrowsWhileHeldAndReturnsToItsRestingScale) {
    button->scaleWhenTouch = true;
    steps(1);
    // The resting scale is the object's own 2, 2, 1 rather than 1, so the growth has to multiply
    // it.
    EXPECT_EQ(button->currentScale, (Vec3{2, 2, 1}));
    button->onPointerDown();
    steps(20);
    const Vec3 held = button->gameObject().localScale();
    EXPECT_FLOAT_EQ(held.x, 2 * MButton::PRESSED_SCALE);
    EXPECT_FLOAT_EQ(held.y, 2 * MButton::PRESSED_SCALE);
    button->onPointerUp();
    steps(20);
    // Exact equality: the scale has to land on its resting value, not just come close to it.
    EXPECT_EQ(button->gameObject().localScale(), (Vec3{2, 2, 1}));
}

TEST_F(MButtonTest, AButtonWithoutSwellingNeverChangesScale) {
    steps(1);
    button->onPointerDown();
    steps(20);
    EXPECT_EQ(button->gameObject().localScale(), (Vec3{2, 2, 1}));
    button->onPointerUp();
    steps(20);
    EXPECT_EQ(button->gameObject().localScale(), (Vec3{2, 2, 1}));
}

TEST_F(MButtonTest, ANonInteractableButtonIgnoresTaps) {
    steps(10);
    button->gameObject().getComponent<Button>()->interactable = false;
    tap();
    EXPECT_EQ(clicks, 0);
    EXPECT_THAT(effectsPlayed(), IsEmpty());
}

}  // namespace
}  // namespace tess
