// Weak references to scene objects and components. A reference to something
// destroyed reads as none at once, even before its memory is released.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/game_object.h"

namespace tess {

class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(GameObject* object);  // NOLINT: a reference converts from the object

    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }

  private:
    std::weak_ptr<GameObject> object_;
};

template <class T>
class ComponentRef {
  public:
    ComponentRef() = default;
    ComponentRef(T* component) {  // NOLINT: a reference converts from the component
        if (component) component_ = std::static_pointer_cast<T>(component->shared_from_this());
    }

    T* get() const {
        T* component = component_.lock().get();
        if (!component || component->gameObject().isDestroyed()) return nullptr;
        return component;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const ComponentRef& a, const ComponentRef& b) {
        return a.get() == b.get();
    }
    void reset() { component_.reset(); }

  private:
    std::weak_ptr<T> component_;
};

}  // namespace tess
