// The start-up chain over scripted services: each stand-in answers as the
// test says and notes its calls in one shared journal, so the order of the
// whole chain can be read back. The ad manager makes scripted adapters.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/scripted_ads.h"
#include "services/local_services.h"
#include "services/native_manager.h"
#include "services/startup_services.h"
#include "services_rig.h"

namespace tess::services_test {

using Journal = std::shared_ptr<std::vector<std::string>>;

// Both status and seconds are read when the check is called, so a test sets them before the chain
// gets there. With seconds at 0.5 the answer is ready half a second later.
struct ScriptedFirebase final : FirebaseApp {
    Journal journal;
    DependencyStatus status = DependencyStatus::Available;
    float seconds = 0;
    TaskRef<DependencyStatus> checkAndFixDependencies() override {
        journal->push_back("firebase check");
        return ServiceTask<DependencyStatus>::finished(status, seconds);
    }
};

// Keeps the values on the server apart from the active ones. allValues() shows only the active
// ones, so a chain that read them without calling activateAsync() would find them empty on a first
// launch.
struct ScriptedRemoteConfig final : RemoteConfig {
    Journal journal;
    // The default is a completed, successful fetch. A test changes single fields to script a
    // failure.
    FetchResult fetch{
        .completed = true, .lastFetchStatus = FetchStatus::Success, .failureReason = {}};
    float fetchSeconds = 0;
    RemoteConfigValues server;
    RemoteConfigValues active;
    TaskRef<FetchResult> fetchAsync(int32_t cacheExpirationSeconds) override {
        journal->push_back("fetch " + std::to_string(cacheExpirationSeconds));
        return ServiceTask<FetchResult>::finished(fetch, fetchSeconds);
    }
    TaskRef<bool> activateAsync() override {
        journal->push_back("activate");
        // Replaces the whole map, so a key the server no longer sends disappears from the active
        // values too.
        active = server;
        return ServiceTask<bool>::finished(true);
    }
    const RemoteConfigValues& allValues() const override { return active; }
    int64_t lastFetchTime() const override { return JUNE_15_NOON; }
};

// A consent platform whose form the test answers, at once or later.
struct ScriptedConsent final : ConsentPlatform {
    Journal journal;
    std::optional<std::string> updateError;
    bool formRequired = false;
    bool adsAllowed = true;
    std::optional<std::string> formError;
    bool answerAtOnce = true;
    // Set only when a required form is shown with answerAtOnce off; empty until then. It is not
    // cleared by a call, so a test can answer the same form more than once.
    std::function<void(std::optional<std::string>)> openForm;

    TaskRef<std::optional<std::string>> requestConsentInfoUpdate() override {
        journal->push_back("consent update");
        return ServiceTask<std::optional<std::string>>::finished(updateError);
    }
    void loadAndShowConsentFormIfRequired(
        std::function<void(std::optional<std::string>)> dismissed) override {
        journal->push_back(formRequired ? "consent form" : "consent no form");
        // The callback is kept for the test and nothing is answered yet, which leaves the chain
        // waiting.
        if (formRequired && !answerAtOnce) {
            openForm = std::move(dismissed);
            return;
        }
        // With no form required the dismissal reports no error, even if formError is set.
        dismissed(formRequired ? formError : std::nullopt);
    }
    void showPrivacyOptionsForm(
        std::function<void(std::optional<std::string>)> dismissed) override {
        journal->push_back("privacy options form");
        dismissed(std::nullopt);
    }
    bool canRequestAds() const override { return adsAllowed; }
    bool refusedByPlayer() const override { return !adsAllowed; }
};

struct JournalAdjust final : AttributionService {
    Journal journal;
    // The journal entry puts the environment before the token, the reverse of the parameter order.
    void start(const std::string& appToken, std::string_view environment) override {
        journal->push_back("adjust " + std::string(environment) + " " + appToken);
    }
};

struct JournalAppMetrica final : MetricaService {
    Journal journal;
    void activate(const std::string& apiKey) override {
        journal->push_back("appmetrica " + apiKey);
    }
};

// The constructor makes the services, a test adjusts them, and launchWith() or launchScripted()
// then builds the scene around them. Until one of those two has run, networks and ads are null.
struct StartupRig : ServicesRig {
    Journal journal = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<ScriptedFirebase> firebase;
    std::shared_ptr<ScriptedRemoteConfig> remote;
    std::shared_ptr<ScriptedConsent> consent;
    std::shared_ptr<ads_test::ScriptedNetworks> networks;
    // Points to the component of the latest launch and does not own it.
    AdsManager* ads = nullptr;

    // Every service answers at once and well; consent allows ads.
    StartupRig() { makeServices(); }

    void makeServices() {
        firebase = std::make_shared<ScriptedFirebase>();
        firebase->journal = journal;
        remote = std::make_shared<ScriptedRemoteConfig>();
        remote->journal = journal;
        consent = std::make_shared<ScriptedConsent>();
        consent->journal = journal;
    }

    // Firebase, remote config and consent are the rig's own objects, so later changes to them
    // still take effect. Adjust and AppMetrica are made anew on each call, and only their journal
    // entries can be seen.
    StartupServices services() const {
        StartupServices built;
        built.firebase = firebase;
        built.remoteConfig = remote;
        built.consent = consent;
        auto adjust = std::make_shared<JournalAdjust>();
        adjust->journal = journal;
        auto appMetrica = std::make_shared<JournalAppMetrica>();
        appMetrica->journal = journal;
        built.adjust = adjust;
        built.appMetrica = appMetrica;
        return built;
    }

    // A new process with these services; nothing has run yet.
    void launchWith(StartupServices startup) {
        // Comes first, because the scene, analytics() and native() used below have to be those of
        // the new launch.
        launch();
        networks = std::make_shared<ads_test::ScriptedNetworks>();
        ads = &scene->createObject("AdsManager").addComponent<AdsManager>();
        ads->networks = networks;
        analytics().setAdTuning(ads);
        native().adsManager = ads;
        native().analyticManager = &analytics();
        // Handed over last, once the ad manager and analytics are connected; the chain itself runs
        // in the frames that follow.
        native().setStartupServices(std::move(startup));
    }
    void launchScripted() { launchWith(services()); }

    // Formats with an adapter, as "format network".
    std::vector<std::string> adapters() const {
        // Lists the adapters in the order they were made. It reads through networks, so it needs
        // launchWith() to have run.
        std::vector<std::string> made;
        for (const auto& m : networks->made)
            made.push_back(m.format + " " + std::to_string(m.network));
        return made;
    }
};

}  // namespace tess::services_test
