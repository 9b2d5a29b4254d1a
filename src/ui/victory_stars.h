// The stars of the victory panel light up one by one as its animation raises
// "star_1", "star_2" and "star_3": each lights the "Full" picture of the
// child "Star1" to "Star3", which start unlit. Sits beside the panel's
// Animator.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"

namespace tess {

class VictoryStars : public Component {
  public:
    static constexpr std::string_view EVENT_PREFIX = "star_";
    static constexpr std::string_view STAR_PREFIX = "Star";
    static constexpr std::string_view FULL = "Full";
    static constexpr int MAX_STARS = 3;

    void onAnimationEvent(const std::string& event) override;
};

}  // namespace tess
