// The bulbs around the lucky wheel's rim: two interleaved sets that take
// turns to light on the animation's events while the wheel turns, and stay
// as they are while it rests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/drawables.h"
#include "engine/object_ref.h"

namespace tess {

class SpinLights : public Component {
  public:
    // The animation events that light the first set and the second.
    static constexpr std::string_view FIRST_SET = "lights_first";
    static constexpr std::string_view SECOND_SET = "lights_second";

    std::string litSprite;
    std::string dimSprite;
    std::vector<ComponentRef<Image>> firstSet;
    std::vector<ComponentRef<Image>> secondSet;

    void onAnimationEvent(const std::string& event) override;

  private:
    void light(const std::vector<ComponentRef<Image>>& bulbs, bool lit);
};

}  // namespace tess
