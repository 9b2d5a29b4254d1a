// Drawing a matched or failed path, and the flight of its stars to the star bar.
#include <algorithm>
#include <cmath>
#include <vector>

#include "anim/easing.h"
#include "anim/move_component.h"
#include "audio/audio_manager.h"
#include "audio/sound_effects.h"
#include "audio/sound_names.h"
#include "engine/drawables.h"
#include "engine/game_object.h"
#include "game/board/board.h"
#include "game/view/line_dot.h"

namespace tess {
namespace {

constexpr float SEGMENT_LIFETIME = 1.0f;
constexpr float STAR_DEPTH = 100.0f;
constexpr float STAR_HOLD_BASE = 0.2f;
constexpr float STAR_HOLD_STEP = 0.07f;
constexpr float STAR_LIFETIME_AFTER_LANDING = 2.0f;

// Ignores z, so depth differences never affect segment lengths or flight times.
float planarDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Degrees from pointing right, counterclockwise positive; the default covers right.
float segmentAngle(int32_t direction) {
    switch (direction) {
        case Way::UP:
            return 90;
        case Way::DOWN:
            return -90;
        case Way::LEFT:
            return 180;
        default:
            return 0;
    }
}

// Row 0 is at the bottom, so up adds a row. The grid's bounds are not checked here.
Cell stepFrom(Cell cell, int32_t direction) {
    switch (direction) {
        case Way::UP:
            return {cell.row + 1, cell.col};
        case Way::DOWN:
            return {cell.row - 1, cell.col};
        case Way::LEFT:
            return {cell.row, cell.col - 1};
        default:
            return {cell.row, cell.col + 1};
    }
}

}  // namespace

// Walks the tail from startPos, one direction per cell step, and lays one short-lived segment for
// each. A tail of up, up, right gives three segments and one corner, at the third.
void Board::drawWay(const Way& way) {
    GameObject* ways = gameObject().findChild("Ways");
    if (!wayNodeTemplate || !ways) return;
    Cell cell = way.startPos;
    int32_t previousDirection = 0;
    int32_t corners = 0;
    LineDot* previous = nullptr;
    std::vector<ObjectRef> stars;
    for (size_t k = 0; k < way.tail.size(); ++k) {
        const int32_t d = way.tail[k];
        // The k > 0 test keeps the first step from counting as a turn against the initial 0.
        const bool cornerHere = k > 0 && d != previousDirection;
        if (cornerHere) ++corners;
        previousDirection = d;

        GameObject& node = scene().instantiate(wayNodeTemplate, "WayNode", ways);
        node.destroyAfter(SEGMENT_LIFETIME);
        LineDot* segment = node.getComponent<LineDot>();
        if (!segment) continue;
        node.setWorldPosition(getPosition(cell.row, cell.col));
        segment->setAngle(segmentAngle(d));
        const Cell next = stepFrom(cell, d);
        segment->setLength(
            planarDistance(getPosition(cell.row, cell.col), getPosition(next.row, next.col)));
        cell = next;
        // Neighbouring segments share a cell, so only the first one shows its star1.
        if (k == 0) {
            segment->showStar1();
        } else {
            segment->hideStar1();
        }
        // Three or more corners mean the tiles cannot be joined, so the path is drawn as failed
        // with its corners numbered from 1; 0 is passed for a segment that starts without a turn.
        if (way.angleCount >= 3) {
            segment->setFail();
            if (k == 0) {
                segment->showX1();
            } else {
                segment->hideX1();
            }
            segment->showCornerIndex(cornerHere ? corners : 0);
            if (cornerHere && previous) previous->hideX2();
        }
        // Held as references because flyStars uses the stars a frame later, when they may already
        // be gone.
        for (GameObject* star : segment->getVisibleStar()) stars.emplace_back(star);
        previous = segment;
    }
    // comboIndex rests at -1, which gives multiplier 1; index 0 gives 2.
    flyStars(stars, comboIndex + 2);
}

// Takes the list by value because the deferred launch outlives this call and prunes its own copy.
void Board::flyStars(std::vector<ObjectRef> stars, int32_t comboX) {
    // Every star blinks: hidden now, shown again a frame later.
    for (const ObjectRef& star : stars) {
        if (GameObject* s = star.get()) s->setActive(false);
        doSmthAfter(0, [star] {
            if (GameObject* s = star.get()) s->setActive(true);
        });
    }
    doSmthAfter(0, [this, stars = std::move(stars), comboX]() mutable {
        // Must come before front() and back() are followed, as stars may have been destroyed
        // during the wait.
        std::erase_if(stars, [](const ObjectRef& s) { return !s; });
        const GameObject* targetObject = starTarget.get();
        if (stars.empty() || !targetObject) return;
        const Vec3 targetPosition = targetObject->worldPosition();
        const Vec3 target{targetPosition.x, targetPosition.y, STAR_DEPTH};
        const Vec3 firstPosition = stars.front()->worldPosition();
        // Puts the end of the path nearer the target first, so that its star leaves first.
        if (planarDistance(firstPosition, target) >
            planarDistance(stars.back()->worldPosition(), target)) {
            std::reverse(stars.begin(), stars.end());
        }
        // One flight time for all the stars, measured from the path's original first star even
        // after a reversal. A distance of 10 gives 10 / 10 * 0.6 + 0.1 = 0.7 s; under about 6.7
        // units it stays 0.5 s, over about 11.7 it stays 0.8 s.
        const float duration = std::clamp(
            planarDistance(firstPosition, {target.x, target.y, 0}) / 10 * 0.6f + 0.1f, 0.5f, 0.8f);
        for (size_t i = 0; i < stars.size(); ++i) {
            GameObject* star = stars[i].get();
            // The path node goes after 1 s, while a fourth star can need 0.2 + 0.21 + 0.8 = 1.21 s
            // to land, so the star is moved under the board.
            star->setParent(&gameObject());
            if (Star* s = star->getComponent<Star>()) s->takeOff();
            const Vec3 land = starLandingPoint ? starLandingPoint(comboX).value_or(target) : target;
            MoveComponent* move = star->getComponent<MoveComponent>();
            if (!move) move = &star->addComponent<MoveComponent>();
            const ObjectRef starRef(star);
            starsInFlight_.push_back(starRef);
            // Moving to its own position is the wait before take-off: star 0 holds 0.2 s, star 3
            // holds 0.41 s.
            move->moveTo(star->worldPosition(), STAR_HOLD_BASE + STAR_HOLD_STEP * float(i))
                .thenMoveTo({land.x, land.y, 0}, duration, OwnAnimationFormular::EASE_INBACK)
                .setEndAction([this, starRef, comboX] { onStarLanded(starRef, comboX); });
        }
    });
}

// Moves the star from the flying list to the burst list, so clearStars can still reach it until it
// expires. A star already gone returns early and earns nothing.
void Board::onStarLanded(const ObjectRef& starRef, int32_t comboX) {
    GameObject* star = starRef.get();
    if (!star) return;
    std::erase(starsInFlight_, starRef);
    if (Star* s = star->getComponent<Star>()) {
        s->showEat();
        GameObject* burst = s->eatEffect.get();
        const Sprite* picture = burst ? burst->getComponent<Sprite>() : nullptr;
        if (onStarBurst && picture) onStarBurst(*burst, picture->size);
    }
    star->destroyAfter(STAR_LIFETIME_AFTER_LANDING);
    // Drops the stars whose lifetime has ended, so the list does not grow with every landing.
    std::erase_if(starBursts_, [](const ObjectRef& s) { return !s; });
    starBursts_.push_back(starRef);
    if (onStarEarned) onStarEarned(comboX);
    playEffect(scene(), sound::EAT_STAR);
}

// Covers both stars still flying and those bursting after landing; the references may be empty, as
// landed stars also expire by themselves.
void Board::clearStars() {
    for (std::vector<ObjectRef>* stars : {&starsInFlight_, &starBursts_}) {
        for (const ObjectRef& star : *stars) {
            if (GameObject* s = star.get()) s->destroy();
        }
        stars->clear();
    }
}

}  // namespace tess
