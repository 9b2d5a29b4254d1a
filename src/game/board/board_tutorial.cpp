// The guided first level: for its first three turns one pair is highlighted
// above a dark overlay and only that pair takes taps.
#include <array>

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/board/board.h"
#include "state/pref_keys.h"

namespace tess {
namespace {

// Guides the tutorial level by turn number: onNewTurn calls runTutorialStep, which looks up the
// turn's two cells and highlights their tiles. When the board is empty, skipTutorial leads on to
// level 1 the first time and to the home screen afterwards.
constexpr float NEXT_LEVEL_DELAY = 2.0f;

struct TutorialStep {
    int32_t text;
    Cell first;
    Cell second;
};

constexpr std::array<TutorialStep, 3> TUTORIAL_STEPS{{
    {0, {2, 0}, {2, 2}},
    {1, {1, 2}, {3, 1}},
    {1, {4, 0}, {4, 2}},
}};

}  // namespace

void Board::runTutorialStep() {
    if (onTutorialText) onTutorialText(std::nullopt);
    // From turn 3 on there is no step: the text stays cleared and the overlay stays as onNewTurn
    // left it, hidden.
    if (turn < 0 || turn >= static_cast<int32_t>(TUTORIAL_STEPS.size())) return;
    const TutorialStep& step = TUTORIAL_STEPS[static_cast<size_t>(turn)];
    if (onTutorialText) onTutorialText(step.text);
    if (GameObject* tutorial = gameObject().findChild("Tutorial")) tutorial->setActive(true);
    focusTutorial(map.at(step.first.row, step.first.col));
    focusTutorial(map.at(step.second.row, step.second.col));
}

void Board::focusTutorial(Piece* piece) {
    if (piece) piece->focusTutorial();
}

void Board::skipTutorial() {
    if (onTutorialHidden) onTutorialHidden();
    // Read before onFinishTutorial stores 1, since that write is what marks later runs as repeats.
    if (scene().prefs().readInt(keys::TUT_FINISH, 0) != 1) {
        onFinishTutorial();
        doSmthAfter(NEXT_LEVEL_DELAY, [this] { playLevel(1); });
    } else if (onShowHome) {
        onShowHome();
    } else {
        logLine("skipTutorial: no home screen in this scene");
    }
}

void Board::onFinishTutorial() {
    scene().prefs().writeInt(keys::TUT_FINISH, 1);
    scene().prefs().flush();
}

}  // namespace tess
