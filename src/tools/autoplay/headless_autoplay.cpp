/*
 * Builds a fresh table from the seed, adds one player, loads the level and steps the scene until
 * the level ends or the time allowed is used up. The order matters for the result: outcome, time
 * and counts are taken as soon as the loop stops, the stars only after a won level has run on for
 * a while.
 */
#include "tools/autoplay/headless_autoplay.h"

#include <algorithm>

#include "engine/game_object.h"
#include "tools/autoplay/human_player.h"
#include "ui/play_ui.h"

namespace tess {
namespace {

// The victory popup reads the star bar this long after the board is cleared,
// once the last path's stars have landed.
constexpr double RESULT_POPUP_DELAY = 1.5;

}  // namespace

AutoplayResult autoplayLevel(const PlayTableMaker& makeTable, const BoardJson& level,
                             const AutoplaySettings& settings) {
    const std::unique_ptr<PlayTable> table = makeTable(settings.seed);
    PlayTable& play = *table;
    // An fps of 0 or below counts as 1, a step of one whole second, so the division holds.
    const float dt = 1.0f / static_cast<float>(std::max(settings.fps, 1));
    play.scene().step(dt);  // every component starts before the level does
    GameObject& playerObject = play.scene().createObject("Autoplayer");
    ComponentRef<HumanPlayer> human;
    if (settings.player) {
        auto& player = playerObject.addComponent<HumanPlayer>();
        player.traits = *settings.player;
        player.seed = settings.seed;
        player.useBoosters = settings.boosters;
        human = &player;
    } else {
        playerObject.addComponent<Autoplayer>().thinkSeconds = settings.thinkSeconds;
    }
    play.board().playLevel(level);

    Scene& scene = play.scene();
    const double start = scene.time();
    // A limit of 90 s gives up after 690 s, counted from `start`; a zero or negative limit after
    // 600 s.
    const double giveUp = std::max(static_cast<double>(level.duration), 0.0) + GIVE_UP_AFTER_LIMIT;
    while (play.board().outcome == LevelOutcome::Playing && scene.time() - start < giveUp) {
        scene.step(dt);
    }
    AutoplayResult result;
    result.outcome = play.board().outcome;
    result.seconds = scene.time() - start;
    result.shuffles = play.board().stuckRepairs;
    result.lossCause = play.board().lossCause;
    // `human` stays empty for the steady player, and mistakes then keeps its 0.
    if (const HumanPlayer* player = human.get()) result.mistakes = player->tally().mistakes;
    if (result.outcome == LevelOutcome::Won) {
        const double popupAt = scene.time() + RESULT_POPUP_DELAY;
        while (scene.time() < popupAt) scene.step(dt);
    }
    result.currentStar = play.playUi().currentStar;
    result.starMark = play.playUi().starMark;
    return result;
}

}  // namespace tess
