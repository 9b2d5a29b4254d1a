// The application icon, painted at any size: two equal animal tiles on the
// sky of the game, joined by a path of two turns, as a match draws it.
#pragma once

#include "art/pixel_canvas.h"

namespace tess::art {

PixelCanvas paintAppIcon(int size);
// The same picture for masks a home screen cuts to its own shape (circle,
// squircle): the sky fills every pixel and the match keeps to the centre.
PixelCanvas paintMaskableAppIcon(int size);

}  // namespace tess::art
