// A second-order IIR section (direct form I in doubles): the building block of
// the loudness meter's K-weighting and of the phone-speaker model.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

namespace soundgen {

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;

    // A Butterworth-style high-pass at `hz` with quality `q` (0.7071 for maximally flat).
    static Biquad highPass(double hz, double q, int sampleRate) {
        const double w = 2 * std::numbers::pi * hz / sampleRate;
        const double alpha = std::sin(w) / (2 * q);
        const double cosw = std::cos(w);
        const double a0 = 1 + alpha;
        return {(1 + cosw) / 2 / a0, -(1 + cosw) / a0, (1 + cosw) / 2 / a0, -2 * cosw / a0,
                (1 - alpha) / a0};
    }

    std::vector<double> run(const std::vector<double>& in) const {
        std::vector<double> out(in.size());
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (size_t i = 0; i < in.size(); ++i) {
            const double y = b0 * in[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = in[i];
            y2 = y1;
            y1 = y;
            out[i] = y;
        }
        return out;
    }
};

}  // namespace soundgen
