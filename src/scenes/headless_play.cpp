/*
 * Runs the normal play scene builders on in-memory and recording services, so that a run can be
 * repeated from its seed and its output read back. The scene takes its services at construction,
 * so they are made first.
 */
#include "scenes/headless_play.h"

#include "audio/audio_setup.h"
#include "scenes/play_scene.h"
#include "scenes/play_screen_template.h"

namespace tess {
namespace {

constexpr std::string_view MUSIC_CLIP_PREFIX = "music/";

}  // namespace

HeadlessPlay::HeadlessPlay(uint64_t seed, std::shared_ptr<TextResources> resources)
    : prefs_(std::make_shared<MemoryPrefsStore>()),
      audio_(std::make_shared<RecordingAudioOutput>()),
      analytics_(std::make_shared<RecordingAnalyticsSink>()) {
    scene_ = std::make_unique<Scene>(
        SceneServices{std::make_shared<Random>(seed), prefs_,
                      std::make_shared<ManualClock>(FIXED_CLOCK_SECONDS), std::move(resources)});
    // Attached before anything is built, so the output is in place when the audio manager is
    // created.
    scene_->outputs().attachAudio(audio_);
    board_ = buildPlayScene(*scene_).board;
    buildPlayServices(*scene_, analytics_);
    playUi_ = &buildPlayUI(*scene_);
    board_->starTarget = playUi_->starAnchorStart;
    scene_->instantiate(buildAudioManager, "Audio");
}

std::unique_ptr<PlayTable> makeHeadlessPlay(uint64_t seed) {
    return std::make_unique<HeadlessPlay>(seed);
}

std::vector<std::string> HeadlessPlay::sounds() const {
    std::vector<std::string> names;
    // The prefix includes the slash: "music/a" is left out, while a clip named "music" would be
    // kept.
    for (std::string& clip : audio_->clipNames()) {
        if (!clip.starts_with(MUSIC_CLIP_PREFIX)) names.push_back(std::move(clip));
    }
    return names;
}

}  // namespace tess
