// The scene the game plays on every back end — the whole game scene on the player's
// saved state, its canvases fitted to the camera — and, for --level, the
// shortcut to that level after loading.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/house/house_ad_server.h"
#include "engine/audio_output.h"
#include "engine/haptics.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "game/board/board.h"
#include "services/local_services.h"
#include "ui/play_ui.h"

namespace tess::app {

struct SessionSetup {
    uint64_t seed = 0;
    std::shared_ptr<PrefsStore> prefs;
    std::filesystem::path levelsDir;
    std::filesystem::path analyticsFile;  // empty: analytics go to the log only
    std::shared_ptr<AudioOutput> audio;   // none: silent
    std::shared_ptr<Haptics> haptics;     // none: no taps
    std::optional<int> level;             // none: the tutorial until done, then the last unlocked
    bool editor = false;
    bool autoplay = false;
    std::optional<float> autoplayThink;  // none: the autoplayer's own pace
    std::vector<std::string> taps;       // scene paths to press, in order
    std::optional<HouseAdSettings> ads;  // none: no ad network
    // The start-up services' stand-ins.
    std::optional<bool> consentAnswer;  // none: the consent popup asks, when it must
    std::filesystem::path remoteConfigFile;
    RemoteFetchSettings remoteFetch;
    std::filesystem::path notificationsDir;  // where reminders are kept; empty: none
    std::string saveProblem;                 // why nothing is saved, named on screen
    std::string openedFromNotification;      // empty: a plain launch
};

struct GameSession {
    std::unique_ptr<Scene> scene;
    Board* board = nullptr;
    PlayUI* playUi = nullptr;
};

GameSession startGameSession(const SessionSetup& setup);

// The line a run prints once its level is decided: the level, the outcome,
// the play time (and the board's own, which stands still under popups), the
// stars, and where the final board can be seen.
std::string outcomeLine(const GameSession& session, double playedSeconds,
                        const std::string& finalBoard);

}  // namespace tess::app
