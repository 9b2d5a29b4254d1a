// The rewarded video of one ad network. After a show the adapter runs
// onRewarded when the network reports the reward and onCancel when the video
// closes without one; neither when the network reports nothing. Both actions
// run on the main thread.
#pragma once

#include <functional>
#include <utility>

#include "ads/reload_backoff.h"

namespace tess {

class BaseRewarded : public ReloadBackoff {
  public:
    // Set before each show; either may be empty.
    std::function<void()> onRewarded;
    std::function<void()> onCancel;

    virtual void requestAds() = 0;
    // Called only after isReady() answered true.
    virtual void showAds() = 0;
    virtual bool isReady() const = 0;

    // Shows with these actions for this show's outcome.
    void showAds(std::function<void()> rE, std::function<void()> cancelRE) {
        onRewarded = std::move(rE);
        onCancel = std::move(cancelRE);
        showAds();
    }

    // What a network adapter calls on the outcome of a show. The action runs
    // from a copy, since it may start the next show, which replaces it.
    void onAdRewarded() { runCopy(onRewarded); }
    void onAdCancel() { runCopy(onCancel); }

  private:
    static void runCopy(const std::function<void()>& action) {
        if (const std::function<void()> copy = action) copy();
    }
};

}  // namespace tess
