// What the page's game loop paints into: the shared painter's surface on one
// of the page's canvas contexts, told the canvas's pixel size before each frame.
#pragma once

#include "art/scene_painter.h"

namespace tess::web {

class WebSurface : public art::PaintSurface {
  public:
    virtual void setOutputSize(int width, int height) = 0;
};

}  // namespace tess::web
