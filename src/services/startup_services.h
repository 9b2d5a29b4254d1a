// The outside services the game starts at launch, each behind an interface of
// ours: the SDKs themselves do not run on this platform. NativeManager drives
// them in a fixed chain; the desktop stand-ins are in local_services.h and
// tests script their own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/service_task.h"

namespace tess {

// Firebase: whether its dependencies are there.
enum class DependencyStatus {
    Available,
    UnavailableMissing,
    UnavailableDisabled,
    UnavailableOther
};
std::string_view dependencyStatusName(DependencyStatus status);

class FirebaseApp {
  public:
    virtual ~FirebaseApp() = default;
    virtual TaskRef<DependencyStatus> checkAndFixDependencies() = 0;
};

// Remote configuration as text keys and values, in the server's order.
using RemoteConfigValues = std::vector<std::pair<std::string, std::string>>;

enum class FetchStatus { Success, Failure, Pending };
std::string_view fetchStatusName(FetchStatus status);

struct FetchResult {
    bool completed = false;  // false: the fetch gave up before an answer
    FetchStatus lastFetchStatus = FetchStatus::Pending;
    std::string failureReason;  // for the log, when not a success
};

class RemoteConfig {
  public:
    virtual ~RemoteConfig() = default;
    // A cache expiration of zero always asks the server.
    virtual TaskRef<FetchResult> fetchAsync(int32_t cacheExpirationSeconds) = 0;
    // Makes the last fetched values the active ones; true when they changed.
    virtual TaskRef<bool> activateAsync() = 0;
    virtual const RemoteConfigValues& allValues() const = 0;
    // Epoch seconds of the last successful fetch; 0 before one.
    virtual int64_t lastFetchTime() const = 0;
};

// The player's answer to the consent form, and whether it is needed.
class ConsentPlatform {
  public:
    virtual ~ConsentPlatform() = default;
    // The error, or none when the consent information is up to date.
    virtual TaskRef<std::optional<std::string>> requestConsentInfoUpdate() = 0;
    // Shows the form when the platform requires one, else calls back at once;
    // the callback gets the form's error, if it had one.
    virtual void loadAndShowConsentFormIfRequired(
        std::function<void(std::optional<std::string> formError)> dismissed) = 0;
    // Shows the form again, required or not: the player changes their answer.
    virtual void showPrivacyOptionsForm(
        std::function<void(std::optional<std::string> formError)> dismissed) = 0;
    virtual bool canRequestAds() const = 0;
    // The player answered the current form with a no.
    virtual bool refusedByPlayer() const = 0;
};

// Adjust and AppMetrica only need starting here: their events go through the
// analytics sink like Firebase's.
class AttributionService {
  public:
    virtual ~AttributionService() = default;
    virtual void start(const std::string& appToken, std::string_view environment) = 0;
};

class MetricaService {
  public:
    virtual ~MetricaService() = default;
    virtual void activate(const std::string& apiKey) = 0;
};

// Account configuration of the analytics services; only its form is fixed.
struct ServiceCredentials {
    std::string adjustAppToken = "q7m2k9x4b1tz";
    std::string appMetricaApiKey = "5b8f3c1e-2d47-4a9b-8e6f-0c3d7a1b9e24";
};

struct StartupServices {
    std::shared_ptr<FirebaseApp> firebase;
    std::shared_ptr<RemoteConfig> remoteConfig;
    std::shared_ptr<ConsentPlatform> consent;
    std::shared_ptr<AttributionService> adjust;
    std::shared_ptr<MetricaService> appMetrica;
    ServiceCredentials credentials;
};

}  // namespace tess
