// Shows the consent platform's form as the game's own popup. A request that
// comes while the loading screen is up waits until it has gone, so the form
// is never drawn under it.
#pragma once

#include <functional>
#include <memory>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "services/local_services.h"
#include "ui/popup_manager.h"

namespace tess {

class ConsentFormOpener : public Component {
  public:
    ComponentRef<PopupManager> popups;
    ObjectRef loadingScreen;

    void request(std::function<void(bool allowed)> answered);
    void update(float dt) override;

  private:
    std::function<void(bool allowed)> waiting_;
};

// The consent platform's presenter, through the opener while it lives.
class PopupConsentForm final : public ConsentFormPresenter {
  public:
    explicit PopupConsentForm(ConsentFormOpener& opener) : opener_(&opener) {}
    void present(std::function<void(bool allowed)> answered) override;

  private:
    ComponentRef<ConsentFormOpener> opener_;
};

}  // namespace tess
