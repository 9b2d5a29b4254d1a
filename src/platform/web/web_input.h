// The page's events as the scene's input: mouse and touch on the canvas
// become the same presses, drags and releases as on the desktop (one pointer;
// a second finger is ignored), the wheel scrolls, arrow and letter keys reach
// the game (Escape as the back button), and the page's focus becomes the
// app's. Its visibility is the page life's (web_lifecycle.js), which must act
// in the handler itself.
#pragma once

#include <optional>

#include "art/screen_layout.h"
#include "engine/scene.h"
#include "platform/shared/pointer_gestures.h"

namespace tess::web {

class WebInput {
  public:
    // Listens on the canvas and the page until destroyed.
    WebInput(Scene& scene, const char* canvasSelector);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Where the picture is, for turning pointer positions into world points.
    void setGeometry(Vec2 shownSize, Vec2 pixelSize, const art::PixelRect& viewport);

    void press(Vec2 shownPoint);
    void move(Vec2 shownPoint);
    void release();
    void wheel(Vec2 shownPoint, float steps);
    void key(int code);
    void focus(bool focused);

    bool fingerDown = false;
    long finger = -1;

  private:
    std::optional<Vec2> toWorld(Vec2 shownPoint) const;

    Scene& scene_;
    const char* canvas_;
    Vec2 shownSize_{};
    Vec2 pixelSize_{};
    art::PixelRect viewport_{};
    platform::PointerGestures gestures_;
};

}  // namespace tess::web
