/*
 * Places a victim object on a curve fitted between two points. start measures the victim-target
 * line once and update then maps the animated Container point through Sample to the victim, so a
 * target that moves later does not change the path. setSpeed and startMove have no effect on an
 * object without a KeyframeMotion.
 */
#include "anim/curved_move.h"

#include <cmath>

#include "anim/keyframe_motion.h"
#include "anim/world_rotation.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace tess {
namespace {

constexpr float RAD_TO_DEG = 180.0f / 3.14159265358979323846f;

}  // namespace

void CurvedMove::setTarget(GameObject* victim, GameObject* target) {
    victim_ = victim;
    target_ = target;
}

void CurvedMove::setSpeed(float speed) {
    if (auto* motion = gameObject().getComponent<KeyframeMotion>()) motion->speed = speed;
}

void CurvedMove::startMove() {
    if (auto* motion = gameObject().getComponent<KeyframeMotion>()) motion->setEnabled(true);
}

void CurvedMove::start() {
    GameObject* victim = victim_.get();
    GameObject* target = target_.get();
    if (!victim || !target) return;
    const Vec3 from = victim->worldPosition();
    const Vec3 to = target->worldPosition();
    if (length > 0) {
        // Distance in x and y over authored length: a gap of 6 and a length of 2 give 3.
        scale_ = std::hypot(to.x - from.x, to.y - from.y) / length;
    } else {
        logLine("CurvedMove on " + gameObject().name() +
                ": length must be positive; curve unscaled");
    }
    gameObject().setWorldPosition(from);
    setWorldEulerAngles(gameObject(),
                        {0, 0, std::atan2(to.y - from.y, to.x - from.x) * RAD_TO_DEG});
}

void CurvedMove::update(float /*dt*/) {
    GameObject* victim = victim_.get();
    GameObject* container = gameObject().findChild("Container");
    GameObject* sample = gameObject().findChild("Sample");
    if (!victim || !container || !sample) return;
    const Vec3 c = container->localPosition();
    // Both axes are scaled, so the curve keeps its proportions: at scale 3 the point (1, 0.5)
    // becomes (3, 1.5), or (3, -1.5) when flipped.
    sample->setLocalPosition({c.x * scale_, c.y * flip_ * scale_, 0});
    victim->setWorldPosition(sample->worldPosition());
}

}  // namespace tess
