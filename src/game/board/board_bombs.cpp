// Bombs placed by the level's schedule, the blast push, and rocket matches.
#include <cmath>
#include <vector>

#include "anim/chase_component.h"
#include "anim/easing.h"
#include "anim/move_component.h"
#include "audio/audio_manager.h"
#include "audio/sound_effects.h"
#include "engine/game_object.h"
#include "game/board/board.h"
#include "game/view/rocket.h"

namespace tess {
namespace {

// Puts bombs on tiles, pushes tiles outward in a blast and plays out rocket matches. A rocket
// match picks two tiles of equal number and flies a rocket to each; a landing pushes the
// neighbours and removes its tile. Landings are counted in rocketsLanded_, and the second one
// starts the next turn. A bomb that goes off uses the same push over a wider square, then ends the
// game.
constexpr float ROCKET_LIFETIME_AFTER_LANDING = 2.0f;
constexpr float BLAST_OUT_TIME = 0.35f;
constexpr float BLAST_BACK_TIME = 0.45f;
constexpr float BLAST_REACH = 1.1f;

}  // namespace

void Board::addBomb(float duration) {
    std::vector<Piece*> tiles;
    for (int32_t r = 0; r < map.rows(); ++r) {
        for (int32_t c = 0; c < map.cols(); ++c) {
            if (Piece* piece = map.at(r, c)) tiles.push_back(piece);
        }
    }
    // The upper bound is exclusive, so the draw is a valid index whenever the list holds a tile.
    const int32_t k = scene().random().randInt(0, static_cast<int32_t>(tiles.size()));
    if (!tiles.empty()) tiles[static_cast<size_t>(k)]->showBomb(duration);
}

void Board::onPieceBombing(Piece* piece) {
    doBombEffectAt(piece->row, piece->col, 2);
    onGameOver(LossCause::Bomb);
}

void Board::doBombEffectAt(int32_t r, int32_t c, int32_t size) {
    const Vec3 centre = getPosition(r, c);
    // The square is clipped to the board: size 2 around row 0 covers rows 0 to 2. The grid itself
    // does not change, only where the tiles are drawn.
    for (int32_t i = std::max(r - size, 0); i <= std::min(r + size, ROW - 1); ++i) {
        for (int32_t j = std::max(c - size, 0); j <= std::min(c + size, COL - 1); ++j) {
            Piece* t = (i == r && j == c) ? nullptr : map.at(i, j);
            if (!t) continue;
            // Home comes from the tile's cell, not its present position, so a tile caught in
            // mid-move still ends where the grid has it.
            const Vec3 home = getPosition(t->row, t->col);
            const float a = ChaseComponent::getAngle(centre, home) * DEG_TO_RAD;
            const float dist = std::hypot(home.x - centre.x, home.y - centre.y);
            // Same direction from the centre at 1.1 times the distance: a tile 2 units away goes
            // out to 2.2, so farther tiles travel more.
            const Vec3 out{centre.x + BLAST_REACH * dist * std::cos(a),
                           centre.y + BLAST_REACH * dist * std::sin(a), home.z};
            MoveComponent* move = t->gameObject().getComponent<MoveComponent>();
            if (!move) move = &t->gameObject().addComponent<MoveComponent>();
            move->moveTo(out, BLAST_OUT_TIME, OwnAnimationFormular::EASE_OUTCUBIC)
                .thenMoveTo(home, BLAST_BACK_TIME, OwnAnimationFormular::EASE_OUTBACK);
        }
    }
}

void Board::launchRockets(Piece* first, Piece* second) {
    std::vector<Piece*> candidates;
    for (int32_t r = 0; r < map.rows(); ++r) {
        for (int32_t c = 0; c < map.cols(); ++c) {
            Piece* piece = map.at(r, c);
            if (piece && piece->number != NUMBER_ROCKET) candidates.push_back(piece);
        }
    }
    const int32_t n = static_cast<int32_t>(candidates.size());
    for (int32_t idx = 0; idx < n; ++idx) {
        std::swap(candidates[static_cast<size_t>(idx)],
                  candidates[static_cast<size_t>(scene().random().randInt(0, n))]);
    }
    GameObject* rocket1 = first->getRocketObject();
    GameObject* rocket2 = second->getRocketObject();
    if (n < 2) {
        for (GameObject* rocket : {rocket1, rocket2}) {
            if (Rocket* r = rocket ? rocket->getComponent<Rocket>() : nullptr) r->doBoom();
        }
        hapticTap(scene());
        return;
    }
    Piece* target1 = candidates[0];
    Piece* target2 = nullptr;
    // The partner must carry the first target's number, so that the two leave as a matching pair:
    // a shuffled 4, 7, 2, 4 sends the rockets to the first and last tile.
    for (int32_t k = 1; k < n && !target2; ++k) {
        if (candidates[static_cast<size_t>(k)]->number == target1->number) {
            target2 = candidates[static_cast<size_t>(k)];
        }
    }
    // Reset before the loop, because a flight that cannot start reports its landing from inside
    // it.
    rocketsLanded_ = 0;
    rocketsFlying_ = true;
    // A board without a partner for the first target is malformed; the second
    // rocket then bursts in place and counts as landed, so the turn still ends.
    const std::pair<GameObject*, Piece*> flights[2] = {{rocket1, target1}, {rocket2, target2}};
    for (const auto& [rocketObject, target] : flights) {
        Rocket* rocket = rocketObject ? rocketObject->getComponent<Rocket>() : nullptr;
        if (!rocket || !target) {
            if (rocket) rocket->doBoom();
            onRocketLanded(nullptr);
            continue;
        }
        rocketObject->setParent(&gameObject());
        // The callback holds references because the tile or rocket may be gone when the flight
        // ends; a lost tile arrives as null and its landing still counts.
        const ComponentRef<Piece> targetRef(target);
        const ObjectRef rocketRef(rocketObject);
        rocket->startFly(&target->gameObject(), [this, targetRef, rocketRef] {
            if (GameObject* landed = rocketRef.get())
                landed->destroyAfter(ROCKET_LIFETIME_AFTER_LANDING);
            onRocketLanded(targetRef.get());
        });
    }
    turnLocked = true;
}

void Board::onRocketLanded(Piece* target) {
    if (target) {
        // The push comes before the removal, while the target's row and column can still be read.
        doBombEffectAt(target->row, target->col, 1);
        destroyPiece(target, true);
    }
    ++rocketsLanded_;
    if (rocketsLanded_ == 2) {
        // Cleared before the new turn begins, so whatever that runs finds no rockets in flight.
        rocketsFlying_ = false;
        onNewTurn();
    }
    hapticTap(scene());
}

}  // namespace tess
