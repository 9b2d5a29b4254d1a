// The scene the desktop game plays — the whole game scene on the player's
// saved state, its canvases fitted to the camera — and, for --level, the
// shortcut to that level after loading.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio_output.h"
#include "engine/haptics.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "game/board/board.h"
#include "ui/play_ui.h"

namespace tess::app {

struct SessionSetup {
    uint64_t seed = 0;
    std::shared_ptr<PrefsStore> prefs;
    std::filesystem::path levelsDir;
    std::filesystem::path analyticsFile;
    std::shared_ptr<AudioOutput> audio;  // none: silent
    std::shared_ptr<Haptics> haptics;    // none: no taps
    std::optional<int> level;            // none: the tutorial until done, then the last unlocked
    bool editor = false;
    bool autoplay = false;
    std::optional<float> autoplayThink;  // none: the autoplayer's own pace
    std::vector<std::string> taps;       // scene paths to press, in order
};

struct GameSession {
    std::unique_ptr<Scene> scene;
    Board* board = nullptr;
    PlayUI* playUi = nullptr;
};

GameSession startGameSession(const SessionSetup& setup);

}  // namespace tess::app
