// The one way a popup pays for a rewarded video: the reward calls a method of
// the popup while it still lives, once per video, however often the network
// reports it; `ifGone`, when given, pays for a video whose popup went while it
// played. With no ad manager or no ready video, nothing happens and the popup
// stays as it was.
#pragma once

#include <functional>
#include <memory>

#include "ads/ads_manager.h"
#include "engine/object_ref.h"
#include "engine/scene.h"

namespace tess {

template <class T>
void showRewardedVideoFor(T& component, void (T::*reward)(),
                          std::function<void()> ifGone = nullptr) {
    AdsManager* ads = component.scene().template instance<AdsManager>();
    if (!ads) return;
    const ComponentRef<T> self(&component);
    auto paid = std::make_shared<bool>(false);
    ads->showRewardedVideoIfSuccess(
        [self, reward, paid, ifGone] {
            if (*paid) return;
            *paid = true;
            if (T* live = self.get()) {
                (live->*reward)();
            } else if (ifGone) {
                ifGone();
            }
        },
        nullptr, "");
}

}  // namespace tess
