// A small line on the home screen while the player's progress cannot be saved
// (a full disk, a folder that cannot be written): shown as soon as a save
// fails and gone once one succeeds again, so the player knows before quitting.
#pragma once

#include <string>

#include "engine/component.h"

namespace tess {

// On an object that stays active; its child "Box" is the notice, with the
// text on the box's child "Text".
class SaveNotice : public MBehaviour {
  public:
    static constexpr const char* TEXT = "Progress cannot be saved";

    // What the game found wrong with its data folder, named under the notice.
    void setDetail(const std::string& detail);

    void start() override;
    void update(float dt) override;

  private:
    void show(bool shown);
};

}  // namespace tess
