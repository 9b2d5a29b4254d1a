// The reload rule that interstitial and rewarded adapters share: each failed
// load in a row doubles the wait before the next one, up to 64 s, and a
// successful load starts again from the shortest wait.
#pragma once

#include <algorithm>
#include <cstdint>

#include "state/saturating_add.h"

namespace tess {

class ReloadBackoff {
  public:
    // The wait stops doubling after this many failures in a row.
    static constexpr int32_t MAX_DOUBLINGS = 6;

    virtual ~ReloadBackoff() = default;

    // Consecutive failed loads.
    int32_t retryCount = 0;

    void onAdLoaded() { retryCount = 0; }
    void onAdFailedToLoad() { retryCount = saturatingAdd(retryCount, 1); }
    // Seconds to wait before the next load; taken after onAdFailedToLoad, so
    // the first wait is 2 s.
    float getDelayReload() const {
        return static_cast<float>(1 << std::clamp(retryCount, 0, MAX_DOUBLINGS));
    }
};

}  // namespace tess
