// The one way a popup pays for a rewarded video: the reward calls a method of
// the popup while it still lives. With no ad manager or no ready video,
// nothing happens and the popup stays as it was.
#pragma once

#include "ads/ads_manager.h"
#include "engine/object_ref.h"
#include "engine/scene.h"

namespace tess {

template <class T>
void showRewardedVideoFor(T& component, void (T::*reward)()) {
    AdsManager* ads = component.scene().template instance<AdsManager>();
    if (!ads) return;
    const ComponentRef<T> self(&component);
    ads->showRewardedVideoIfSuccess(
        [self, reward] {
            if (T* live = self.get()) (live->*reward)();
        },
        nullptr, "");
}

}  // namespace tess
