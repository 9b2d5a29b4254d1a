/*
 * Makes a weak reference from an object and reads it back, treating null as none.
 */
#include "engine/object_ref.h"

namespace tess {

ObjectRef::ObjectRef(GameObject* object) {
    if (object) object_ = object->weak_from_this();
}

GameObject* ObjectRef::get() const {
    GameObject* object = object_.lock().get();
    return object && !object->isDestroyed() ? object : nullptr;
}

}  // namespace tess
