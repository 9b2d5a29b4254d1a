// The short notice a video button shows when no video can play: over the open
// popup for a moment, then gone by itself. It takes no taps, so the popup
// under it stays as it was.
#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/drawables.h"
#include "engine/object_ref.h"

namespace tess {

class VideoNotice : public Component {
  public:
    static constexpr float SHOW_SECONDS = 2;
    static constexpr std::string_view NO_VIDEO_TEXT = "No video right now. Try again in a moment.";
    static constexpr std::string_view ADS_REFUSED_TEXT = "Videos are off: you chose no ads.";

    // The notice's box and words, set by the template; hidden until shown.
    ObjectRef box;
    ComponentRef<TextLabel> text;

    // Shown again from the start when already up.
    void show(bool adsRefused);
    bool isShowing() const;
    void update(float dt) override;

  private:
    float remaining_ = 0;
};

}  // namespace tess
