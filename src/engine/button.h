// A tappable button: runs its click listeners when a tap lands on the object's
// collider while the button is interactable. MButton sits next to it and adds
// the click sound and the press animation.
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"

namespace tess {

class Button : public Component {
  public:
    bool interactable = true;

    void addClickListener(std::function<void()> listener);
    void onTap() override;
    // A button that takes no taps is drawn dimmed.
    void describeLook(LookHasher& look) const override;

  private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace tess
