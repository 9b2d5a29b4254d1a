/*
 * Expands one seed into four state words and reduces the generator's output to integer or float
 * ranges. Each draw advances the shared state, so the order of calls decides what a seed replays.
 */
#include "engine/random.h"

namespace tess {
namespace {

// Advances the caller's x, so the four calls in setSeed mix different inputs. The mixing is
// one-to-one, so the state cannot become all zero, which the generator could never leave.
uint64_t splitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::setSeed(uint64_t seed) {
    for (uint64_t& s : state_) s = splitMix(seed);
}

// xoshiro256**
uint64_t Random::next() {
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int32_t Random::randInt(int32_t a, int32_t b) {
    // An empty range consumes no draw.
    if (b <= a) return a;
    // Widened first, because b - a can exceed 32 bits when a is negative.
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps the draw unbiased for ranges that do not divide 2^64.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t x = next();
    while (x >= limit) x = next();
    return static_cast<int32_t>(a + static_cast<int64_t>(x % range));
}

float Random::randFloat(float a, float b) {
    // The top 53 bits fit a double exactly; dividing by 2^53 - 1 lets unit reach 1, and so the
    // result reach b.
    const double unit = static_cast<double>(next() >> 11) / static_cast<double>((1ULL << 53) - 1);
    return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}

}  // namespace tess
