// For --background-at and --foreground-at: the game leaves and comes back at
// those game times as it does when its window is minimised and restored (a
// focus change and a pause), so a scripted run can leave reminders behind.
#pragma once

#include <optional>

#include "engine/component.h"

namespace tess::app {

class ScriptedFocus : public Component {
  public:
    std::optional<double> backgroundAt;
    std::optional<double> foregroundAt;

    void update(float dt) override;

  private:
    bool left_ = false;
    bool returned_ = false;
};

}  // namespace tess::app
