#include "engine/button.h"

#include "engine/look_hash.h"

namespace tess {

void Button::describeLook(LookHasher& look) const {
    look.add(interactable);
}

void Button::addClickListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

void Button::onTap() {
    if (!interactable) return;
    // A listener may add another; that one waits for the next click.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) listeners_[i]();
}

}  // namespace tess
