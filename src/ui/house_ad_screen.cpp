/*
 * Runs one full-screen ad at a time and, apart from it, a banner strip. showFullScreen fills the
 * card and stores the ad in current_, whose presence means an ad is running; update then counts
 * down, gives the reward and closes the card, and clickClose can end it earlier. Networks reach
 * the screen through ScreenLink, which holds a reference that may outlive the screen.
 */
#include "ui/house_ad_screen.h"

#include <cmath>
#include <utility>

#include "engine/game_object.h"

namespace tess {
namespace {

void setText(const ComponentRef<TextLabel>& label, std::string text) {
    if (TextLabel* live = label.get()) live->text = std::move(text);
}

void setShown(const ObjectRef& object, bool shown) {
    if (GameObject* live = object.get()) live->setActive(shown);
}

class ScreenLink final : public HouseAdDisplay {
  public:
    explicit ScreenLink(HouseAdScreen& screen) : screen_(&screen) {}
    bool showFullScreen(HouseAdShow show) override {
        HouseAdScreen* screen = screen_.get();
        return screen && screen->showFullScreen(std::move(show));
    }
    void showBanner(const HouseCreative& creative) override {
        if (HouseAdScreen* screen = screen_.get()) screen->showBanner(creative);
    }
    void hideBanner() override {
        if (HouseAdScreen* screen = screen_.get()) screen->hideBanner();
    }

  private:
    ComponentRef<HouseAdScreen> screen_;
};

}  // namespace

std::shared_ptr<HouseAdDisplay> houseAdDisplayOn(HouseAdScreen& screen) {
    return std::make_shared<ScreenLink>(screen);
}

void HouseAdScreen::start() {
    // An ad may already be running when start comes; hiding the card then would leave that ad
    // counting down unseen.
    if (!current_) setShown(card, false);
}

bool HouseAdScreen::showFullScreen(HouseAdShow show) {
    // A refused ad changes nothing: the one on screen keeps its texts, its time and its callbacks.
    if (current_) return false;
    // This refers into show, so everything taken from the creative must be read before show is
    // moved into current_.
    const HouseCreative& creative = show.creative;
    setText(title, creative.title);
    setText(body, creative.body);
    if (Image* picture = icon.get()) picture->sprite = creative.icon;
    remaining_ = show.seconds;
    ended_ = false;
    closeIn_ = CLOSE_AFTER_END;
    current_ = std::move(show);
    writeCountdown();
    setShown(card, true);
    if (const auto opened = current_->onOpened) opened();
    return true;
}

std::optional<HouseAdKind> HouseAdScreen::showingKind() const {
    if (!current_) return std::nullopt;
    return current_->kind;
}

void HouseAdScreen::writeCountdown() {
    if (ended_) {
        setText(countdown, current_->kind == HouseAdKind::Rewarded ? "Reward earned!" : "Thanks!");
        return;
    }
    // Rounded up, so 4.2 seconds left still reads 5 and the last second reads 1.
    const int seconds = static_cast<int>(std::ceil(std::max(remaining_, 0.0f)));
    const std::string prefix = current_->kind == HouseAdKind::Rewarded ? "Reward in " : "Ends in ";
    setText(countdown, prefix + std::to_string(seconds));
}

void HouseAdScreen::update(float dt) {
    if (!current_) return;
    if (!ended_) {
        remaining_ -= dt;
        if (remaining_ <= 0) {
            ended_ = true;
            if (current_->kind == HouseAdKind::Rewarded) {
                if (const auto reward = current_->onRewardEarned) reward();
            }
        }
        writeCountdown();
        return;
    }
    // The frame that ends the countdown returned above, so the closing delay starts with the frame
    // after it.
    closeIn_ -= dt;
    if (closeIn_ <= 0) close();
}

void HouseAdScreen::clickClose() {
    if (current_) close();
}

void HouseAdScreen::close() {
    setShown(card, false);
    // The callback is taken out and current_ emptied before the call, so onClosed may open the
    // next ad; with current_ still set, showFullScreen would refuse it.
    const std::function<void()> closed = current_->onClosed;
    current_.reset();
    if (closed) closed();
}

void HouseAdScreen::showBanner(const HouseCreative& creative) {
    setText(bannerText, creative.promo);
    if (Image* picture = bannerIcon.get()) picture->sprite = creative.icon;
    setShown(bannerStrip, true);
}

void HouseAdScreen::hideBanner() {
    setShown(bannerStrip, false);
}

bool HouseAdScreen::bannerShown() const {
    const GameObject* strip = bannerStrip.get();
    return strip && strip->activeSelf();
}

std::string HouseAdScreen::bannerLine() const {
    const TextLabel* label = bannerText.get();
    return label ? label->text : std::string();
}

}  // namespace tess
