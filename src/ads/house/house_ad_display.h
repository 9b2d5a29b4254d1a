// Where the simulated networks show their ads: our own creatives, drawn by
// the game. A full-screen ad runs for its seconds with a countdown; a rewarded
// one earns its reward only when it runs to its end, then closes by itself a
// second later, and a close before the end earns nothing. Every callback runs
// on the main thread.
#pragma once

#include <functional>
#include <string>

namespace tess {

// One promotion of the game's own: a stage or a feature.
struct HouseCreative {
    std::string title;
    std::string body;
    std::string callToAction;
    std::string icon;   // sprite
    std::string promo;  // one short line, for the banner
};

enum class HouseAdKind { Interstitial, Rewarded, AppOpen };

struct HouseAdShow {
    HouseAdKind kind = HouseAdKind::Interstitial;
    HouseCreative creative;
    float seconds = 5;
    std::function<void()> onOpened;
    std::function<void()> onRewardEarned;  // rewarded only
    std::function<void()> onClosed;
};

class HouseAdDisplay {
  public:
    virtual ~HouseAdDisplay() = default;
    // False when it cannot be shown now (another one is on screen).
    virtual bool showFullScreen(HouseAdShow show) = 0;
    virtual void showBanner(const HouseCreative& creative) = 0;
    virtual void hideBanner() = 0;
};

}  // namespace tess
