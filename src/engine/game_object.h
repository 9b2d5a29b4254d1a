// Scene objects: a name, an active flag, a place in the tree, a transform and
// components. A parent owns its children; the scene owns the roots.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/vec.h"

namespace tess {

class Scene;

class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Active flags: an object updates only while it and all its ancestors are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Tree. A destroyed object has left the tree for every reader.
    GameObject* parent() const { return parent_; }
    // Moves this object under newParent (none: to the scene's roots). With
    // keepWorldPosition the object stays where it is on screen.
    void setParent(GameObject* newParent, bool keepWorldPosition = true);
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    // The live child with this name; a path "A/B" walks down. None when missing.
    GameObject* findChild(std::string_view path) const;
    // Sets a named child's active flag; a missing child does nothing.
    void setChildActive(std::string_view path, bool active) const;

    // Transform: position, z rotation in degrees and scale, each relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotationZ() const { return localRotationZ_; }
    void setLocalRotationZ(float degrees) { localRotationZ_ = degrees; }
    // Euler angles in degrees. Only z turns the object in the plane; a back end
    // shows x and y as a flip (the picture narrows by their cosine).
    Vec3 localEulerAngles() const { return {tiltX_, tiltY_, localRotationZ_}; }
    void setLocalEulerAngles(Vec3 degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    float worldRotationZ() const;
    void setWorldRotationZ(float degrees);
    // Product of the scales up the tree (rotation does not skew in this 2D layer).
    Vec3 worldScale() const;
    // Maps a point from this object's space to world space and back.
    Vec3 localToWorld(Vec3 p) const;
    Vec3 worldToLocal(Vec3 p) const;

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren() const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Marks the object and its subtree destroyed now; the scene frees it at the
    // end of the frame. References to it read as none from this call on.
    void destroy();
    // Destroys the object after `seconds` of game time.
    void destroyAfter(float seconds);
    bool isDestroyed() const { return destroyed_; }

  private:
    friend class Scene;

    void attachComponent(std::shared_ptr<Component> component);
    void bumpEpochs();
    void markDestroyed();
    std::shared_ptr<GameObject> detachFromParent();

    Scene* scene_;  // the scene outlives its objects
    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;  // the parent owns this object
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Vec3 localPosition_{};
    float localRotationZ_ = 0;
    float tiltX_ = 0;
    float tiltY_ = 0;
    Vec3 localScale_{1, 1, 1};
};

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attachComponent(std::move(component));
    return ref;
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren() const {
    if (T* own = getComponent<T>()) return own;
    for (const auto& child : children_) {
        if (child->destroyed_) continue;
        if (T* found = child->getComponentInChildren<T>()) return found;
    }
    return nullptr;
}

}  // namespace tess
