// Moves a child object through authored key positions over time: the motion
// clip that carries CurvedMove's "Container" along its curve. Runs while
// enabled, once, at `speed` times the authored pace, and holds the last key.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/vec.h"

namespace tess {

class KeyframeMotion : public Component {
  public:
    struct Key {
        float time = 0;  // seconds into the clip, ascending
        Vec3 localPosition{};
    };

    std::string childPath;  // the child that is moved
    std::vector<Key> keys;
    float speed = 1;

    float time() const { return time_; }
    // The position the clip gives at a time, between the keys around it.
    Vec3 positionAt(float time) const;

    void update(float dt) override;

  private:
    float time_ = 0;
};

}  // namespace tess
