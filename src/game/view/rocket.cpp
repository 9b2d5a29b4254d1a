/*
 * Flies the rocket from its tile to a target and explodes it there. startFly picks a flight type
 * and waits out the delay, then stores the end action and calls takeOff, which sets a helper point
 * beside the target, lets it glide onto the target and makes the rocket chase it, so the path
 * bends. Every flight ends in land, which runs the end action and then doBoom. The end action must
 * be stored before takeOff, since takeOff lands at once when the target is gone.
 */
#include "game/view/rocket.h"

#include <cmath>

#include "anim/chase_component.h"
#include "anim/easing.h"
#include "anim/move_component.h"
#include "audio/audio_manager.h"
#include "audio/sound_effects.h"
#include "audio/sound_names.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/skeleton_animation.h"

namespace tess {
namespace {

constexpr int32_t FLYING_ORDER = 151;

struct FlyType {
    float sideFactor;
    int32_t easeType;
};

// Pairs how far to the side the chased point starts, as a multiple of the distance to the target,
// with the easing of its glide. Type 1 has the smallest offset and passes -1 instead of an easing;
// types outside 1 to 3 share the widest curve.
FlyType flyTypeParameters(int32_t t) {
    switch (t) {
        case 1:
            return {1.0f, -1};
        case 2:
            return {1.2f, OwnAnimationFormular::EASE_INCUBIC};
        case 3:
            return {1.5f, OwnAnimationFormular::EASE_INCUBIC};
        default:
            return {1.8f, OwnAnimationFormular::EASE_INCUBIC};
    }
}

}  // namespace

void Rocket::idle() {
    if (GameObject* f = fire.get()) f->setActive(true);
    if (GameObject* t = tail.get()) t->setActive(false);
}

void Rocket::startFly(GameObject* target, std::function<void()> action) {
    const int32_t flyType = scene().random().randInt(1, 5);
    // Held as a reference rather than a raw pointer, because the target can be destroyed during
    // the delay.
    const ObjectRef targetRef(target);
    doSmthAfter(TAKE_OFF_DELAY, [this, targetRef, flyType, action = std::move(action)] {
        endAction = action;
        takeOff(targetRef, flyType);
    });
}

void Rocket::takeOff(const ObjectRef& targetRef, int32_t flyType) {
    GameObject* target = targetRef.get();
    if (!target) {
        // The target left the board before take-off: land at once where we are.
        land(ObjectRef{});
        return;
    }
    FlyType params = flyTypeParameters(flyType);
    const Vec3 t = target->worldPosition();
    const Vec3 p = gameObject().worldPosition();
    const float d = std::hypot(t.x - p.x, t.y - p.y);
    const float a = ChaseComponent::getAngle(t, p) * DEG_TO_RAD;
    float s = scene().random().randInt(0, 2) == 0 ? 1.0f : -1.0f;
    // The point lies at right angles to the line of flight, measured from the target. For a rocket
    // at (0, 0), a target at (0, 4) and a factor of 1.2, it is 4.8 to one side, at y = 4. The sign
    // s applies to x alone, so flipping it mirrors the point across the vertical through the
    // target.
    auto sidePoint = [&] {
        const float perpendicular = a + 90.0f * DEG_TO_RAD;
        return Vec3{t.x + d * std::cos(perpendicular) * s * params.sideFactor,
                    t.y + d * std::sin(perpendicular) * params.sideFactor, 0.0f};
    };
    Vec3 point = sidePoint();
    // A point beyond the screen edge is tried on the other side first, then with the offset cut to
    // the plain distance. With the target at x = 3 and an offset of 7.2, one side gives 10.2 and
    // the other -4.2, which fits within 5.
    if (std::abs(point.x) > SCREEN_HALF_WIDTH) {
        s = -s;
        point = sidePoint();
        if (std::abs(point.x) > SCREEN_HALF_WIDTH) {
            params.sideFactor = 1.0f;
            point = sidePoint();
        }
    }
    GameObject& chaseTarget = scene().createObject("ChaseTarget");
    chaseTarget.setWorldPosition(point);
    // 0.125 is 1 / CHASE_SPEED, so the glide gets nine tenths of the straight flight time: 0.45
    // for a distance of 4. A change to CHASE_SPEED has to be matched here.
    chaseTarget.addComponent<MoveComponent>().moveTo(t, d * 0.125f * 0.9f, params.easeType);

    const ObjectRef chaseRef(&chaseTarget);
    ChaseComponent* chase = gameObject().getComponent<ChaseComponent>();
    if (!chase) chase = &gameObject().addComponent<ChaseComponent>();
    chase->startChase(&chaseTarget, CHASE_SPEED, flyType, [this, chaseRef] { land(chaseRef); });

    if (auto* skeleton = gameObject().findChild("Skeleton")) {
        if (auto* animation = skeleton->getComponent<SkeletonAnimation>()) {
            animation->orderInLayer = FLYING_ORDER;
            animation->setAnimation(0, "special1", true);
        }
    }
    if (GameObject* f = fire.get()) f->setActive(false);
    if (GameObject* tl = tail.get()) tl->setActive(true);
    playEffect(scene(), sound::ROCKET_FLYING);
}

// The chase keeps calling its end action once on the target; land only once.
void Rocket::land(const ObjectRef& chaseTarget) {
    if (landed_) return;
    landed_ = true;
    if (GameObject* point = chaseTarget.get()) point->destroy();
    if (ChaseComponent* chase = gameObject().getComponent<ChaseComponent>())
        chase->setEnabled(false);
    // Moved out and cleared before the call, so endAction is already empty while the callback runs
    // and a callback may set it anew.
    std::function<void()> action = std::move(endAction);
    endAction = nullptr;
    if (action) action();
    doBoom();
}

void Rocket::doBoom() {
    gameObject().setChildActive("Skeleton", false);
    if (GameObject* f = fire.get()) f->setActive(false);
    if (GameObject* tl = tail.get()) tl->setActive(false);
    if (GameObject* b = boom.get()) b->setActive(true);
    playEffect(scene(), sound::ROCKET_EXPLOSION);
}

}  // namespace tess
