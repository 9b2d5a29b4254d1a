// A whole play scene run without a window: the board, the play screen, the
// popup manager, analytics and audio, on a seeded random source, an in-memory
// store and a fixed clock, with every sound and analytics event recorded. The
// replay tool and the level tools drive levels through it (makeHeadlessPlay).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_output.h"
#include "engine/clock.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "game/board/board.h"
#include "services/analytics_sink.h"
#include "tools/play_table.h"
#include "ui/play_ui.h"

namespace tess {

class HeadlessPlay : public PlayTable {
  public:
    // Midday on 2026-01-01 UTC: a fixed wall clock keeps runs repeatable.
    static constexpr int64_t FIXED_CLOCK_SECONDS = 1'767'268'800;

    explicit HeadlessPlay(uint64_t seed, std::shared_ptr<TextResources> resources = nullptr);

    Scene& scene() override { return *scene_; }
    Board& board() override { return *board_; }
    PlayUI& playUi() override { return *playUi_; }
    PrefsStore& prefs() { return *prefs_; }

    // Names of the sound effects started so far, in order (music left out).
    std::vector<std::string> sounds() const;
    // Names of the analytics events sent so far, in order.
    const std::vector<std::string>& events() const { return analytics_->sentEvents(); }

  private:
    std::shared_ptr<MemoryPrefsStore> prefs_;
    std::shared_ptr<RecordingAudioOutput> audio_;
    std::shared_ptr<RecordingAnalyticsSink> analytics_;
    std::unique_ptr<Scene> scene_;
    Board* board_ = nullptr;
    PlayUI* playUi_ = nullptr;
};

// The tools' table: a headless play on the seed, without level resources.
std::unique_ptr<PlayTable> makeHeadlessPlay(uint64_t seed);

}  // namespace tess
