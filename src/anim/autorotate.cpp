/*
 * Each frame turns the object by rotationSpeed times dt; multiplying the turn on the right applies
 * it about the object's already rotated axes in either space.
 */
#include "anim/autorotate.h"

#include "anim/rotation3d.h"
#include "anim/world_rotation.h"
#include "engine/game_object.h"

namespace tess {

void Autorotate::update(float dt) {
    const Rotation3d turn = Rotation3d::fromEuler(rotationSpeed * dt);
    GameObject& self = gameObject();
    if (localSpace) {
        self.setLocalEulerAngles((Rotation3d::fromEuler(self.localEulerAngles()) * turn).toEuler());
    } else {
        setWorldEulerAngles(self, (Rotation3d::fromEuler(worldEulerAngles(self)) * turn).toEuler());
    }
}

}  // namespace tess
