// The seedable random source every game rule draws from. The generator and the
// reduction are our own so a seed replays the same game on every platform.
#pragma once

#include <cstdint>

namespace tess {

class Random {
  public:
    explicit Random(uint64_t seed = 0x7e55a100ULL) { setSeed(seed); }

    void setSeed(uint64_t seed);

    // Uniform integer x with a <= x < b; a when b <= a.
    int32_t randInt(int32_t a, int32_t b);

    // Uniform float in [a, b].
    float randFloat(float a, float b);

  private:
    uint64_t next();
    uint64_t state_[4] = {};
};

}  // namespace tess
