// For --tap: presses scene objects in the order given, as a player would, so a
// run off-screen can get through screens the autoplayer leaves alone (the
// home screen, popups). Each object is tapped through the scene's hit test
// once it has been shown for SETTLE_SECONDS, so popups have finished coming
// in; whatever draws on top of it takes the tap, as it would a player's. A
// path that never shows keeps the rest waiting.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace tess::app {

class ScriptedTaps : public Component {
  public:
    static constexpr float SETTLE_SECONDS = 1.0f;

    // Scene paths ("Root/Child/..."), tapped one after another.
    std::vector<std::string> paths;

    void update(float dt) override;
    // Says which taps never came, so a script that waited on a wrong path is not
    // mistaken for one that ran.
    ~ScriptedTaps() override;

  private:
    size_t next_ = 0;
    float shownFor_ = 0;
    // The same object is pressed again only after it has been hidden.
    ObjectRef lastTapped_;
};

}  // namespace tess::app
