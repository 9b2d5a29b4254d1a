// The throb of a number while it counts up: enabling the component starts it,
// and it keeps the object's scale swinging around 1 from then on.
#pragma once

#include "engine/component.h"

namespace tess {

class CountPulse : public Component {
  public:
    static constexpr float PERIOD = 0.3f;
    static constexpr float AMPLITUDE = 0.12f;

    void update(float dt) override;

  private:
    float time_ = 0;
};

}  // namespace tess
