// A tile's bomb: armed by the board's schedule, counting down while no popup
// covers the game, exploding into a lost level unless the tile leaves first.
#include <string>

#include "audio/audio_manager.h"
#include "audio/sound_effects.h"
#include "audio/sound_names.h"
#include "engine/drawables.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/board/board.h"
#include "game/board/piece.h"

namespace tess {
namespace {

// The bomb's "idle" animation is this long at speed 1; it is sped up to last the fuse.
constexpr float BOMB_IDLE_LENGTH = 3.0f;

}  // namespace

SkeletonAnimation* Piece::bombSkeleton() const {
    GameObject* bomb = getBombObject();
    return bomb ? bomb->getComponent<SkeletonAnimation>() : nullptr;
}

void Piece::showFuseSeconds(const std::string& text) {
    GameObject* bomb = getBombObject();
    GameObject* label = bomb ? bomb->findChild("TimeText") : nullptr;
    if (auto* timeText = label ? label->getComponent<TextLabel>() : nullptr) timeText->text = text;
}

// Rewrites the label only when the whole second changes, so a ticking fuse does
// not build a string every frame.
void Piece::showFuseSeconds(int32_t seconds) {
    if (seconds == shownFuseSeconds_) return;
    shownFuseSeconds_ = seconds;
    showFuseSeconds(std::to_string(seconds));
}

void Piece::showBomb(float time) {
    bombing = true;
    gameObject().setChildActive("Bomb", true);
    // A tile defused or blown before is armed afresh.
    if (GameObject* bomb = getBombObject()) {
        bomb->setChildActive("detonator", true);
        bomb->setChildActive("Explosion", false);
    }
    if (SkeletonAnimation* bomb = bombSkeleton()) {
        bomb->timeScale = time > 0 ? BOMB_IDLE_LENGTH / time : 1.0f;
        bomb->setAnimation(1, "idle", false);
    }
    bombingTime = time;
    wake();
    shownFuseSeconds_ = -1;
    showFuseSeconds(static_cast<int32_t>(time));
}

void Piece::hideBomb(float disapperTime) {
    bombing = false;
    showFuseSeconds("");
    shownFuseSeconds_ = -1;
    if (GameObject* bomb = getBombObject()) bomb->setChildActive("detonator", false);
    if (SkeletonAnimation* bomb = bombSkeleton()) {
        bomb->clearTracks();
        bomb->timeScale = 1;
        bomb->setAnimation(1, "bomb_defuse", false);
    }
    bombingTime = -1;
    // Unless the schedule has armed the tile again meanwhile.
    doSmthAfter(disapperTime, [this] {
        if (!bombing) gameObject().setChildActive("Bomb", false);
    });
}

void Piece::onBombing() {
    if (SkeletonAnimation* bomb = bombSkeleton()) {
        bomb->timeScale = 1;
        bomb->setAnimation(1, "special", false);
    }
    if (GameObject* bomb = getBombObject()) {
        bomb->setChildActive("Explosion", true);
        bomb->setChildActive("detonator", false);
    }
    if (Board* board = scene().instance<Board>()) board->onPieceBombing(this);
    playEffect(scene(), sound::BOMB_EXPLOSION);
}

void Piece::update(float dt) {
    // Only an armed bomb has anything to do each frame.
    if (bombingTime <= 0) {
        sleep();
        return;
    }
    const Board* board = scene().instance<Board>();
    if (board && board->popupHovering()) return;
    bombingTime -= dt;
    if (bombingTime <= 0) {
        showFuseSeconds("");
        shownFuseSeconds_ = -1;
        onBombing();
    } else {
        showFuseSeconds(static_cast<int32_t>(bombingTime));
    }
}

}  // namespace tess
