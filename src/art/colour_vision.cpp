/*
 * Converts colours between gamma-coded sRGB, linear RGB and CIELAB, and measures how far apart two
 * Lab colours look. The simulation matrices and the XYZ matrix act on linear light, so the sRGB
 * entry points decode first, and simulateSrgb encodes again at the end. To compare colours as a
 * given viewer sees them, the path is simulateLinear, then labFromLinear, then ciede2000. The
 * functions share constants but keep no state.
 */
#include "art/colour_vision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tess::art {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Machado, Oliveira and Fernandes, "A Physiologically-based Model for
// Simulation of Color Vision Deficiency" (IEEE TVCG 15(6), 2009), severity
// 1.0, applied to linear RGB. Rows sum to one, so greys stay grey.
constexpr Matrix DEUTERANOPIA = {{{0.367322f, 0.860646f, -0.227968f},
                                  {0.280085f, 0.672501f, 0.047413f},
                                  {-0.011820f, 0.042940f, 0.968881f}}};
// Pure linear red (1, 0, 0) comes out as (0.152, 0.115, -0.004): much darker, and with a small
// negative blue that simulateLinear has to clamp.
constexpr Matrix PROTANOPIA = {{{0.152286f, 1.052583f, -0.204868f},
                                {0.114503f, 0.786281f, 0.099216f},
                                {-0.003882f, -0.048116f, 1.051998f}}};

// Linear sRGB to CIE XYZ, D65 white (IEC 61966-2-1).
constexpr Matrix XYZ = {{{0.4124564f, 0.3575761f, 0.1804375f},
                         {0.2126729f, 0.7151522f, 0.0721750f},
                         {0.0193339f, 0.1191920f, 0.9503041f}}};
// Equal to the row sums of XYZ, so RGB (1, 1, 1) divides to 1 on each axis and lands on Lab (100,
// 0, 0). Change one without the other and greys pick up a tint.
constexpr std::array<float, 3> WHITE_XYZ = {0.95047f, 1.0f, 1.08883f};

std::array<float, 3> times(const Matrix& m, float r, float g, float b) {
    return {m[0][0] * r + m[0][1] * g + m[0][2] * b, m[1][0] * r + m[1][1] * g + m[1][2] * b,
            m[2][0] * r + m[2][1] * g + m[2][2] * b};
}

// The straight branch takes over near black, where a cube root grows too steep. Both meet at e: k
// * e is 8, and (8 + 16) / 116 equals the cube root, 6 / 29, about 0.207.
float labCurve(float t) {
    constexpr float e = 216.0f / 24389.0f, k = 24389.0f / 27.0f;
    return t > e ? std::cbrt(t) : (k * t + 16) / 116;
}

constexpr double DEGREE = std::numbers::pi / 180;

}  // namespace

std::string_view visionName(Vision vision) {
    switch (vision) {
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Typical:
            break;
    }
    return "typical";
}

float linearFromSrgb(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float srgbFromLinear(float c) {
    // Clamping first keeps the result within 0 to 1, so a round trip does not restore values
    // outside that range.
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

Color simulateLinear(Color c, Vision vision) {
    if (vision == Vision::Typical) return c;
    const auto v = times(vision == Vision::Deuteranopia ? DEUTERANOPIA : PROTANOPIA, c.r, c.g, c.b);
    return {std::clamp(v[0], 0.0f, 1.0f), std::clamp(v[1], 0.0f, 1.0f),
            std::clamp(v[2], 0.0f, 1.0f), c.a};
}

Color simulateSrgb(Color c, Vision vision) {
    const Color seen = simulateLinear(
        {linearFromSrgb(c.r), linearFromSrgb(c.g), linearFromSrgb(c.b), c.a}, vision);
    return {srgbFromLinear(seen.r), srgbFromLinear(seen.g), srgbFromLinear(seen.b), c.a};
}

Lab labFromLinear(Color c) {
    const auto xyz = times(XYZ, c.r, c.g, c.b);
    const float fx = labCurve(xyz[0] / WHITE_XYZ[0]);
    const float fy = labCurve(xyz[1] / WHITE_XYZ[1]);
    const float fz = labCurve(xyz[2] / WHITE_XYZ[2]);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

Lab labFromSrgb(Color c) {
    return labFromLinear({linearFromSrgb(c.r), linearFromSrgb(c.g), linearFromSrgb(c.b), c.a});
}

// Sharma, Wu and Dalal, "The CIEDE2000 Color-Difference Formula:
// Implementation Notes" (2005), with kL = kC = kH = 1.
float ciede2000(Lab first, Lab second) {
    const double l1 = first.l, a1 = first.a, b1 = first.b;
    const double l2 = second.l, a2 = second.a, b2 = second.b;
    const double c1 = std::hypot(a1, b1), c2 = std::hypot(a2, b2);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // g stretches the a axis for dull colours: near grey it is close to 0.5, at a mean chroma of
    // 25 about 0.146, and it fades towards 0 for vivid ones.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1p = (1 + g) * a1, a2p = (1 + g) * a2;
    const double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
    const auto hue = [](double b, double ap) {
        // A pure grey has no hue, and the 0 lets h1p + h2p below stand for the other colour's hue
        // alone.
        if (b == 0 && ap == 0) return 0.0;
        const double h = std::atan2(b, ap) / DEGREE;
        return h < 0 ? h + 360 : h;
    };
    const double h1p = hue(b1, a1p), h2p = hue(b2, a2p);
    const double dLp = l2 - l1, dCp = c2p - c1p;
    double dhp = 0;
    if (c1p * c2p != 0) {
        // Hues lie on a circle, so the shorter way round is taken: 350 to 10 gives -340, then 20.
        dhp = h2p - h1p;
        if (dhp > 180) dhp -= 360;
        if (dhp < -180) dhp += 360;
    }
    const double dHp = 2 * std::sqrt(c1p * c2p) * std::sin(dhp / 2 * DEGREE);
    const double lMean = (l1 + l2) / 2, cMeanP = (c1p + c2p) / 2;
    double hMean = h1p + h2p;
    if (c1p * c2p != 0) {
        if (std::abs(h1p - h2p) <= 180) {
            hMean /= 2;
        } else {
            // The hues straddle 0, so the plain average would point the opposite way: 340 and 10
            // sum to 350 and give 355, not 175.
            hMean = hMean < 360 ? (hMean + 360) / 2 : (hMean - 360) / 2;
        }
    }
    const double t =
        1 - 0.17 * std::cos((hMean - 30) * DEGREE) + 0.24 * std::cos(2 * hMean * DEGREE) +
        0.32 * std::cos((3 * hMean + 6) * DEGREE) - 0.20 * std::cos((4 * hMean - 63) * DEGREE);
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cMeanP7 = std::pow(cMeanP, 7);
    const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
    const double lShift = (lMean - 50) * (lMean - 50);
    const double sl = 1 + 0.015 * lShift / std::sqrt(20 + lShift);
    const double sc = 1 + 0.045 * cMeanP;
    const double sh = 1 + 0.015 * cMeanP * t;
    // Couples the chroma and hue terms, chiefly for vivid colours around hue 275, where dTheta
    // peaks at 30; far from that hue it is near zero.
    const double rt = -std::sin(2 * dTheta * DEGREE) * rc;
    const double dl = dLp / sl, dc = dCp / sc, dh = dHp / sh;
    return static_cast<float>(std::sqrt(dl * dl + dc * dc + dh * dh + rt * dc * dh));
}

}  // namespace tess::art
