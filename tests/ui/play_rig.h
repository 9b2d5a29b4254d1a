// A whole play scene: the real board, play screen, popup manager, analytics
// chain and audio manager, over a memory store and a manual clock, with the
// sounds and analytics events recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/audio_setup.h"
#include "engine/audio_output.h"
#include "game/board/board_json.h"
#include "scenes/play_scene.h"
#include "services/services_rig.h"
#include "ui/play_ui.h"

namespace tess::play_test {

struct PlayRig : services_test::ServicesRig {
    std::shared_ptr<RecordingAudioOutput> audioOutput;
    PlayScene play;
    PlayUI* ui = nullptr;

    // Builds the scene without running a frame.
    void launchPlay() {
        launch();
        audioOutput = std::make_shared<RecordingAudioOutput>();
        scene->outputs().attachAudio(audioOutput);
        scene->instantiate(buildAudioManager, "Audio");
        play = buildPlayScene(*scene);
        ui = &buildPlayUI(*scene);
    }

    Board& board() const { return *play.board; }

    // Names of the effects played so far, music left out.
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> effects;
        for (const std::string& clip : audioOutput->clipNames()) {
            if (!clip.starts_with("music/")) effects.push_back(clip);
        }
        return effects;
    }

    // Taps the centre of a scene object.
    void tap(const GameObject& object) {
        const Vec3 p = object.worldPosition();
        scene->queueTap({p.x, p.y});
        step();
    }
};

// A level of R x C cells whose first tileCells cells hold tiles in pairs; the
// rest are empty.
inline BoardJson levelWithTiles(int32_t index, int32_t rows, int32_t cols, int32_t tileCells,
                                float duration) {
    BoardJson level;
    level.index = index;
    level.R = rows;
    level.C = cols;
    level.duration = duration;
    for (int32_t k = 0; k < rows * cols; ++k) level.pieces.push_back(k < tileCells ? k / 2 : -3);
    return level;
}

}  // namespace tess::play_test
