// The ad settings that remote configuration may tune. The ad manager
// implements this; until it exists, the analytics component applies the
// remote values to whatever target it is given, or to none.
#pragma once

#include <cstdint>

namespace tess {

class AdTuning {
  public:
    virtual ~AdTuning() = default;
    virtual void setBannerRefreshInterval(int32_t seconds) = 0;
    virtual void setTimeCappingInter(int32_t seconds) = 0;
    virtual void setBannerCollapsibleEnabled(bool enabled) = 0;
};

}  // namespace tess
