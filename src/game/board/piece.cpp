/*
 * Drives a tile's look from its value, theme and state by switching child objects and playing
 * animations on two skeletons, the animal and the focus layer. A value change goes through
 * setNumber, which picks the child to show and the animal's skin. A theme change takes two steps:
 * setTheme stores the index and starts an animation, and onAnimationEvent swaps the art when the
 * event arrives, then runs setNumber again. Taps travel from the clickable child to the tile and
 * on to the board.
 */
#include "game/board/piece.h"

#include <array>

#include "audio/audio_manager.h"
#include "audio/sound_effects.h"
#include "audio/sound_names.h"
#include "engine/animator.h"
#include "engine/drawables.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/board/board.h"
#include "game/board/piece_grid.h"

namespace tess {
namespace {

// Higher than the 201 and 202 that focusTutorial hands out.
constexpr int32_t ANIMAL_ORDER_DISAPPEARING = 300;
constexpr int32_t TUTORIAL_TILE_ORDER = 201;

template <class T>
T* childComponent(const GameObject& root, std::string_view path) {
    // Null when either the child or its component is absent; callers test for it, so a tile
    // lacking a part skips that part of the look.
    GameObject* child = root.findChild(path);
    return child ? child->getComponent<T>() : nullptr;
}

}  // namespace

// Kinds count from 0 but skins from 1, with two digits: kind 8 gives "animal09" and kind 9 gives
// "animal10".
std::string Piece::animalSkin(int32_t num) {
    const int32_t k = num + 1;
    return (k < 10 ? "animal0" : "animal") + std::to_string(k);
}

Color Piece::debugColor(int32_t num) {
    struct Rgb {
        int r, g, b;
    };
    static constexpr std::array<Rgb, 16> table{{{255, 255, 255},
                                                {255, 0, 0},
                                                {0, 255, 0},
                                                {0, 0, 255},
                                                {255, 235, 4},
                                                {255, 0, 255},
                                                {0, 0, 0},  // grey, below
                                                {255, 132, 0},
                                                {0, 255, 255},
                                                {77, 17, 17},
                                                {104, 34, 34},
                                                {255, 0, 210},
                                                {107, 0, 255},
                                                {35, 37, 75},
                                                {28, 73, 50},
                                                {104, 14, 0}}};
    // These two tests come before the lookup, so table rows 0 and 6 are never read; they only keep
    // the other rows at their own index. Value 7, for example, reads {255, 132, 0} and becomes
    // about {1, 0.52, 0}.
    if (num == 6) return {0.5f, 0.5f, 0.5f, 1};
    if (num < 1 || num > 15) return {1, 1, 1, 1};
    const Rgb& c = table[static_cast<size_t>(num)];
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
}

SkeletonAnimation* Piece::animal() const {
    return childComponent<SkeletonAnimation>(gameObject(), "Real/Skeleton");
}

SkeletonAnimation* Piece::focusLayer() const {
    return childComponent<SkeletonAnimation>(gameObject(), "Focus");
}

void Piece::setNumber(int32_t num) {
    number = num;
    // Cell snapshots count as current while the edit count stands still, so writing number without
    // this call would leave them holding the old value.
    noteTileEdit();
    if (auto* label = childComponent<TextLabel>(gameObject(), "Debug/Text")) {
        label->text = std::to_string(num);
        label->color = debugColor(num);
    }
    GameObject* skeletonObject = gameObject().findChild("Real/Skeleton");
    // A tile edited away from a rocket must not keep showing one.
    if (num != NUMBER_ROCKET) gameObject().setChildActive("Rocket", false);
    if (num < 0) {
        if (num == NUMBER_ROCKET) {
            showRocket();
        } else if (skeletonObject) {
            skeletonObject->setActive(false);
        }
    } else {
        if (skeletonObject) skeletonObject->setActive(true);
        // A value of 20 or more has no skin of its own: the animal is shown with the skin it
        // already had.
        if (SkeletonAnimation* skeleton = animal(); skeleton && num < ANIMAL_KIND_COUNT) {
            skeleton->setSkin(animalSkin(num));
        }
    }
    gameObject().setChildActive("Real", num >= 0);
}

void Piece::showRocket() {
    gameObject().setChildActive("Rocket", true);
    gameObject().setChildActive("Real", false);
}

void Piece::onClickPiece() {
    if (Board* board = scene().instance<Board>()) board->onClickPiece(this);
}

void Piece::setTheme(int32_t index) {
    // Without a list the count is 0, so an index of 0 or more takes the random branch below. With
    // 102 themes, index 101 is used as given, -1 becomes 0 and 102 draws a random one.
    const int32_t count = listAsset ? static_cast<int32_t>(listAsset->size()) : 0;
    nextTheme = index;
    if (index < 0) {
        nextTheme = 0;
    } else if (index >= count) {
        nextTheme = scene().random().randInt(0, count);
    }
    // The art does not change here: nextTheme waits until onAnimationEvent receives "swap_icon".
    if (auto* animator = gameObject().getComponent<Animator>()) {
        animator->setEnabled(true);
        animator->play("Piece");
    }
}

void Piece::onAnimationEvent(const std::string& eventName) {
    if (eventName != "swap_icon") return;
    const size_t theme = static_cast<size_t>(nextTheme);
    // Each list is checked for itself, so a theme missing from one still changes the layer served
    // by the other.
    if (SkeletonAnimation* focus = focusLayer(); focus && pieceSkin && theme < pieceSkin->size()) {
        focus->setSkin((*pieceSkin)[theme]);
    }
    if (SkeletonAnimation* skeleton = animal();
        skeleton && listAsset && theme < listAsset->size()) {
        skeleton->setSkeletonData((*listAsset)[theme]);
    }
    // The value is unchanged; this picks the animal's skin again on the skeleton data just put in.
    setNumber(number);
}

// cacheLast marks the animation as the tile's resting state, the one showSuggest goes back to.
// Passing animations must leave it false.
void Piece::changePieceAnimation(const std::string& anim, bool loop, bool cacheLast) {
    if (cacheLast) lastPieceAnim = anim;
    if (SkeletonAnimation* focus = focusLayer()) {
        focus->clearTracks();
        focus->setAnimation(1, anim, loop);
    }
}

void Piece::addPieceAnimation(const std::string& anim, bool loop) {
    if (SkeletonAnimation* focus = focusLayer()) focus->addAnimation(1, anim, loop, 0);
}

void Piece::doFocus() {
    changePieceAnimation("select", true, true);
    playEffect(scene(), sound::SELECT_ITEM);
}

void Piece::unFocus() {
    changePieceAnimation("idle", true, true);
}

void Piece::showSuggest() {
    // Not cached, because the next line queues lastPieceAnim: a selected tile returns to "select"
    // and others to what they last cached. Caching here would queue "suggest" again, looping.
    changePieceAnimation("suggest", false, false);
    addPieceAnimation(lastPieceAnim, true);
    if (SkeletonAnimation* skeleton = animal()) {
        skeleton->clearTracks();
        skeleton->setAnimation(0, "suggest", false);
        skeleton->addAnimation(0, "idle", false, 0);
    }
}

void Piece::showDisappear() {
    changePieceAnimation("special", false, true);
    if (SkeletonAnimation* skeleton = animal()) {
        skeleton->setAnimation(0, "special", false);
        skeleton->orderInLayer = ANIMAL_ORDER_DISAPPEARING;
    }
    gameObject().setChildActive("Square", false);
    // update puts a tile with no time left to sleep before it reaches onBombing, so a matched
    // tile's running fuse no longer ends in an explosion.
    bombingTime = -1;
    gameObject().setChildActive("Bomb", false);
}

// Layers keep their spacing: order 10 puts the square at 10, the focus layer at 11 and both
// suggest parts at 12. The animal's own order is not touched.
void Piece::setOrderInLayer(int32_t order) {
    if (auto* square = childComponent<Sprite>(gameObject(), "Square")) square->orderInLayer = order;
    if (SkeletonAnimation* focus = focusLayer()) focus->orderInLayer = order + 1;
    if (auto* suggest = childComponent<Sprite>(gameObject(), "Suggest")) {
        suggest->orderInLayer = order + 2;
    }
    if (auto* glow = childComponent<SkeletonAnimation>(gameObject(), "Suggest/Skeleton")) {
        glow->orderInLayer = order + 2;
    }
}

void Piece::focusTutorial() {
    isFocusTutorial = true;
    if (auto* square = childComponent<Sprite>(gameObject(), "Square")) {
        square->orderInLayer = TUTORIAL_TILE_ORDER;
    }
    if (SkeletonAnimation* focus = focusLayer()) focus->orderInLayer = TUTORIAL_TILE_ORDER;
    if (SkeletonAnimation* skeleton = animal()) skeleton->orderInLayer = TUTORIAL_TILE_ORDER + 1;
    // Loops without being cached, so lastPieceAnim still names the state from before the tutorial.
    changePieceAnimation("suggest", true, false);
}

GameObject* Piece::getRocketObject() const {
    return gameObject().findChild("Rocket");
}

GameObject* Piece::getBombObject() const {
    return gameObject().findChild("Bomb");
}

void PieceClickable::onTap() {
    // Only the direct parent is looked at, so this component must sit on an immediate child of the
    // tile.
    GameObject* tile = gameObject().parent();
    if (Piece* piece = tile ? tile->getComponent<Piece>() : nullptr) piece->onClickPiece();
}

}  // namespace tess
