/*
 * Keeps a tree of objects with their 2D transforms and components, and tells the scene when one is
 * activated, destroyed or becomes a root. An object stores local values only; world position,
 * rotation and scale are worked out by walking up parent_ on each call. Activity is derived the
 * same way, so switching one object can change its whole subtree. When a subtree stops being
 * active or is destroyed, its components' epochs move on.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/scene.h"

namespace tess {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->active_ || o->destroyed_) return false;
    }
    return true;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    const bool wasActive = activeInHierarchy();
    active_ = active;
    if (wasActive && !active) bumpEpochs();
    // Reached under an inactive ancestor too, so a noted object may still be inactive in the
    // hierarchy.
    if (!wasActive && active) scene_->noteActivated(*this);
}

void GameObject::bumpEpochs() {
    for (const auto& component : components_) ++component->epoch_;
    for (const auto& child : children_) child->bumpEpochs();
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_ || newParent == this || destroyed_) return;
    for (const GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // The world place is worked out through parent_, so it must be read before the object is
    // detached. Local scale is left alone, so the world size can change.
    const Vec3 world = worldPosition();
    const float worldRotation = worldRotationZ();
    const bool wasActive = activeInHierarchy();
    // Keeps the object alive while neither the old owner nor the new one holds it.
    std::shared_ptr<GameObject> self = detachFromParent();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->addRoot(std::move(self));
    }
    if (keepWorldPosition) {
        setWorldPosition(world);
        setWorldRotationZ(worldRotation);
    }
    if (wasActive && !activeInHierarchy()) bumpEpochs();
    if (!wasActive) scene_->noteActivated(*this);
}

std::shared_ptr<GameObject> GameObject::detachFromParent() {
    if (!parent_) return scene_->takeRoot(*this);
    auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& child) { return child.get() == this; });
    std::shared_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

// Takes the first live child matching each part and does not go back: with two children A of which
// only the second has B, "A/B" gives none. An empty path gives none too.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (!child->destroyed_ && child->name_ == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

void GameObject::setChildActive(std::string_view path, bool active) const {
    if (GameObject* child = findChild(path)) child->setActive(active);
}

// Scales, turns, then shifts at each level, from this object up to the root. With scale 2, a turn
// of 180 and position 5, x = 1 becomes 2, -2, then 3.
Vec3 GameObject::localToWorld(Vec3 p) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        const Vec3 s = o->localScale_;
        p = rotateZ({p.x * s.x, p.y * s.y, p.z * s.z}, o->localRotationZ_) + o->localPosition_;
    }
    return p;
}

// Undoes localToWorld() from the root down: with the same numbers x = 3 becomes -2, 2, then 1. An
// axis with zero scale cannot be undone and gives 0.
Vec3 GameObject::worldToLocal(Vec3 p) const {
    if (parent_) p = parent_->worldToLocal(p);
    p = rotateZ(p - localPosition_, -localRotationZ_);
    const Vec3 s = localScale_;
    return {s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0, s.z != 0 ? p.z / s.z : 0};
}

void GameObject::setLocalEulerAngles(Vec3 degrees) {
    tiltX_ = degrees.x;
    tiltY_ = degrees.y;
    localRotationZ_ = degrees.z;
}

Vec3 GameObject::worldPosition() const {
    return parent_ ? parent_->localToWorld(localPosition_) : localPosition_;
}

void GameObject::setWorldPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->worldToLocal(p) : p;
}

float GameObject::worldRotationZ() const {
    float degrees = 0;
    for (const GameObject* o = this; o; o = o->parent_) degrees += o->localRotationZ_;
    return degrees;
}

void GameObject::setWorldRotationZ(float degrees) {
    localRotationZ_ = degrees - (parent_ ? parent_->worldRotationZ() : 0.0f);
}

Vec3 GameObject::worldScale() const {
    Vec3 s{1, 1, 1};
    for (const GameObject* o = this; o; o = o->parent_) {
        s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
    }
    return s;
}

void GameObject::attachComponent(std::shared_ptr<Component> component) {
    // Owner, list and scene are set before awake(), so awake() can already use them.
    component->owner_ = this;
    components_.push_back(component);
    scene_->registerComponent(component);
    component->awake();
}

void GameObject::markDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    // Only this object's own components: the recursion below reaches the children's, and
    // bumpEpochs() here would count those again at each level.
    for (const auto& component : components_) ++component->epoch_;
    for (const auto& child : children_) child->markDestroyed();
}

void GameObject::destroy() {
    if (destroyed_) return;
    markDestroyed();
    scene_->noteDestroyed(*this);
}

void GameObject::destroyAfter(float seconds) {
    scene_->scheduleDestroy(*this, seconds);
}

}  // namespace tess
