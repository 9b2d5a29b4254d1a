/*
 * Makes a flying copy of a reward icon and sends it along a curve to its target. copyRewardIcon
 * builds the flyer; flyObjectTo then creates a short-lived invisible object that slides onto the
 * target and lets the flyer chase it. The caller's end action is wrapped so that repeated arrival
 * reports run it once.
 */
#include "ui/reward_flight.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "anim/chase_component.h"
#include "anim/move_component.h"
#include "engine/drawables.h"
#include "engine/scene.h"

namespace tess {
namespace {

// The chase runs its end action in every frame the flyer sits on the target.
std::function<void()> runOnce(std::function<void()> action) {
    // Copies of the returned function share this one holder, so a call through one copy empties it
    // for the others. The action is moved out and the holder cleared before the call, so a nested
    // call finds nothing to run.
    auto held = std::make_shared<std::function<void()>>(std::move(action));
    return [held] {
        if (!*held) return;
        const std::function<void()> running = std::move(*held);
        *held = nullptr;
        running();
    };
}

}  // namespace

GameObject& copyRewardIcon(const GameObject& icon, GameObject& parent) {
    GameObject& flyer = icon.scene().createObject(icon.name(), &parent);
    flyer.setLocalScale(icon.localScale());
    flyer.setLocalEulerAngles(icon.localEulerAngles());
    flyer.setWorldPosition(icon.worldPosition());
    if (const Image* picture = icon.getComponent<Image>()) {
        Image& copy = flyer.addComponent<Image>();
        copy.sprite = picture->sprite;
        copy.fillAmount = picture->fillAmount;
        copy.sortingLayer = picture->sortingLayer;
        copy.orderInLayer = picture->orderInLayer;
        copy.color = picture->color;
        copy.size = picture->size;
    }
    ChaseComponent& chase = flyer.addComponent<ChaseComponent>();
    // Without settings on the icon, the new chase component keeps its defaults.
    if (const ChaseComponent* settings = icon.getComponent<ChaseComponent>()) {
        chase.increaseVelocityDuration = settings->increaseVelocityDuration;
        chase.delta = settings->delta;
    }
    return flyer;
}

void flyObjectTo(GameObject& flyer, const GameObject& target, std::function<void()> endAction) {
    const Vec3 to = target.worldPosition();
    const Vec3 from = flyer.worldPosition();
    const float swing =
        (ChaseComponent::getAngle(to, from) + RewardFlight::SWING_ANGLE) * DEG_TO_RAD;
    const float distance = std::hypot(from.x - to.x, from.y - to.y);

    GameObject& chaseTarget = flyer.scene().createObject(std::string(RewardFlight::CHASE_TARGET));
    // With the target at (0, 0) and the flyer at (10, 0), the chase target starts near (7.07,
    // 7.07), as far from the target as the flyer is.
    chaseTarget.setWorldPosition(to + Vec3{std::cos(swing), std::sin(swing), 0} * distance);
    chaseTarget.addComponent<MoveComponent>().moveTo(to, RewardFlight::SWING_TIME);
    chaseTarget.destroyAfter(RewardFlight::CHASE_TARGET_LIFETIME);

    ChaseComponent* chase = flyer.getComponent<ChaseComponent>();
    if (!chase) chase = &flyer.addComponent<ChaseComponent>();
    chase->startChase(&chaseTarget, RewardFlight::CHASE_VELOCITY, RewardFlight::CHASE_TYPE,
                      runOnce(std::move(endAction)));
}

}  // namespace tess
