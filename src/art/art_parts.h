// Pieces shared by the art groups: bars, round buttons, arrows, coins.
#pragma once

#include <functional>

#include "art/art_catalog.h"

namespace tess::art {

inline constexpr Color WHITE{1, 1, 1, 1};
inline constexpr Color INK{0.12f, 0.1f, 0.25f, 1};

// A rounded bar filling the picture, with a vertical gradient and a rim.
SpriteArt pill(int width, int height, Color top, Color bottom, Color rim);
// A round button face with a white rim and a drop shadow, filling the canvas.
void paintDisc(PixelCanvas& c, Color top, Color bottom);
// A round button with an icon painted over it, centred.
SpriteArt discButton(Color top, Color bottom, std::function<void(PixelCanvas&, Vec2)> icon);
// A white arrow with its head at `to`.
void paintArrow(PixelCanvas& c, Vec2 from, Vec2 to);
// A gold coin with a star.
void paintCoin(PixelCanvas& c, Vec2 centre, float radius);

}  // namespace tess::art
