// A running 64-bit hash of what the back ends read to draw a scene. Equal
// hashes stand for equal pictures; a back end redraws only when it changes.
// Adding a value costs a multiply and a shift and allocates nothing.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/vec.h"

namespace tess {

class LookHasher {
  public:
    void add(uint64_t value) {
        state_ = (state_ ^ value) * PRIME;
        state_ ^= state_ >> 29;
    }
    void add(bool value) { add(static_cast<uint64_t>(value)); }
    void add(int32_t value) { add(static_cast<uint64_t>(static_cast<uint32_t>(value))); }
    // memcpy rather than std::bit_cast, which the browser build's C++ library lacks.
    void add(float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        add(static_cast<uint64_t>(bits));
    }
    void add(double value) {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        add(bits);
    }
    void add(Vec2 v) {
        add(v.x);
        add(v.y);
    }
    void add(Vec3 v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(std::string_view text) {
        add(static_cast<uint64_t>(text.size()));
        for (const unsigned char c : text) state_ = (state_ ^ c) * PRIME;
    }
    // An object's identity, so a swap of two equal-looking objects still differs.
    void addIdentity(const void* object) {
        add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object)));
    }

    uint64_t value() const { return state_; }

  private:
    static constexpr uint64_t PRIME = 0x100000001b3ull;
    uint64_t state_ = 0xcbf29ce484222325ull;
};

}  // namespace tess
