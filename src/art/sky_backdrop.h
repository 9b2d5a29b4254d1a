// The sky behind every screen: a vertical gradient with a few soft light
// spots, placed by share of the screen so it fits any viewport size.
#pragma once

#include "art/pixel_canvas.h"

namespace tess::art {

PixelCanvas paintSkyBackdrop(int width, int height);

}  // namespace tess::art
