// How a colour looks to a viewer with typical vision or with one of the two
// common red-green colour-vision deficiencies, and how far apart two colours
// look (CIEDE2000 in CIELAB, D65 white).
#pragma once

#include <array>
#include <string_view>

#include "engine/drawables.h"

namespace tess::art {

enum class Vision { Typical, Deuteranopia, Protanopia };
inline constexpr std::array<Vision, 3> ALL_VISIONS = {Vision::Typical, Vision::Deuteranopia,
                                                      Vision::Protanopia};
std::string_view visionName(Vision vision);

struct Lab {
    float l = 0, a = 0, b = 0;
};

float linearFromSrgb(float channel);
float srgbFromLinear(float channel);

// Linear RGB in and out; alpha is kept.
Color simulateLinear(Color linear, Vision vision);
// The sRGB colour a viewer with typical vision would need to see to match
// what `vision` makes of `srgb`.
Color simulateSrgb(Color srgb, Vision vision);

Lab labFromLinear(Color linear);
Lab labFromSrgb(Color srgb);
float ciede2000(Lab first, Lab second);

}  // namespace tess::art
