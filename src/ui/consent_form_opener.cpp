#include "ui/consent_form_opener.h"

#include "engine/log.h"

namespace tess {

void ConsentFormOpener::request(std::function<void(bool allowed)> answered) {
    waiting_ = std::move(answered);
}

void ConsentFormOpener::update(float /*dt*/) {
    if (!waiting_) return;
    if (const GameObject* loading = loadingScreen.get(); loading && loading->activeInHierarchy()) {
        return;
    }
    PopupManager* manager = popups.get();
    if (!manager) return;
    manager->showConsent(std::move(waiting_));
    waiting_ = nullptr;
}

void PopupConsentForm::present(std::function<void(bool allowed)> answered) {
    if (ConsentFormOpener* opener = opener_.get()) {
        opener->request(std::move(answered));
        return;
    }
    // Nobody can ask: no ads, and the question stays open for the next run.
    logLine("abc no consent form in this scene");
}

}  // namespace tess
