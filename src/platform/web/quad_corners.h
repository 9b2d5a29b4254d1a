// Where a painter's quad lands on screen: its four corners, turned about its
// pivot, and the part of its texture it shows (flips swap the edges). Shared
// by the page's surfaces, so both draw a quad in the same place.
#pragma once

#include <optional>

#include "art/scene_painter.h"

namespace tess::web {

struct QuadCorners {
    // Top-left, top-right, bottom-right and bottom-left as the picture is
    // upright; they show (u0, v0), (u1, v0), (u1, v1) and (u0, v1).
    Vec2 corners[4];
    float u0, v0, u1, v1;
};

// None for a quad with nothing to show.
std::optional<QuadCorners> placeQuad(const art::Quad& quad, const art::ScreenPlacement& at,
                                     int textureWidth, int textureHeight);

}  // namespace tess::web
