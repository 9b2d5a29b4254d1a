// The desktop's stand-ins for the start-up services: a Firebase that answers
// its dependency check after a moment, remote configuration read from a local
// JSON file on a worker thread (with settings for offline, a failing server
// and a slow one), a consent platform that keeps the player's answer in the
// store and asks through a form presenter, and Adjust and AppMetrica that
// check their credentials' form and say they started.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/clock.h"
#include "engine/prefs_store.h"
#include "services/startup_services.h"

namespace tess {

class LocalFirebaseApp final : public FirebaseApp {
  public:
    explicit LocalFirebaseApp(DependencyStatus status = DependencyStatus::Available,
                              float answerSeconds = 0.1f)
        : status_(status), answerSeconds_(answerSeconds) {}
    TaskRef<DependencyStatus> checkAndFixDependencies() override;

  private:
    DependencyStatus status_;
    float answerSeconds_;
};

enum class RemoteFetchMode { Online, Offline, ServerError };

struct RemoteFetchSettings {
    RemoteFetchMode mode = RemoteFetchMode::Online;
    // Game seconds a fetch takes; past the timeout it gives up unanswered.
    float latencySeconds = 0.2f;
    float timeoutSeconds = 30;
};

// The file's text keys and values in file order, and what was wrong with it.
struct ParsedRemoteConfig {
    RemoteConfigValues values;
    std::optional<std::string> error;  // the whole file was refused
    std::vector<std::string> skipped;  // one line per value that was not taken
};

// A JSON object whose values are strings or whole numbers; anything else is
// skipped with its key named. Linear in the text; nesting past MAX_DEPTH
// refuses the whole file.
ParsedRemoteConfig parseRemoteConfigJson(std::string_view text);

class FileRemoteConfig final : public RemoteConfig {
  public:
    // Far above any real configuration; past these the file is refused whole.
    static constexpr uintmax_t MAX_FILE_BYTES = 1u << 20;
    static constexpr int MAX_DEPTH = 64;

    FileRemoteConfig(std::filesystem::path file, RemoteFetchSettings settings,
                     std::shared_ptr<const Clock> clock);

    TaskRef<FetchResult> fetchAsync(int32_t cacheExpirationSeconds) override;
    TaskRef<bool> activateAsync() override;
    const RemoteConfigValues& allValues() const override { return active_; }
    int64_t lastFetchTime() const override { return lastFetchTime_; }

  private:
    // Written by the reading thread, read on the main thread after it is done.
    struct Fetched {
        std::mutex mutex;
        std::optional<ParsedRemoteConfig> parsed;
    };

    std::filesystem::path file_;
    RemoteFetchSettings settings_;
    std::shared_ptr<const Clock> clock_;
    std::shared_ptr<Fetched> fetched_ = std::make_shared<Fetched>();
    RemoteConfigValues active_;
    int64_t lastFetchTime_ = 0;
};

// Values known in advance, fetched at once: for scenes that need the chain
// but no file.
class FixedRemoteConfig final : public RemoteConfig {
  public:
    explicit FixedRemoteConfig(RemoteConfigValues values) : server_(std::move(values)) {}
    TaskRef<FetchResult> fetchAsync(int32_t cacheExpirationSeconds) override;
    TaskRef<bool> activateAsync() override;
    const RemoteConfigValues& allValues() const override { return active_; }
    int64_t lastFetchTime() const override { return 0; }

  private:
    RemoteConfigValues server_;
    RemoteConfigValues active_;
};

// Asks the player; answers with true when ads are allowed.
class ConsentFormPresenter {
  public:
    virtual ~ConsentFormPresenter() = default;
    virtual void present(std::function<void(bool allowed)> answered) = 0;
};

// A run that must not wait on a player: the answer is given in advance.
class ScriptedConsentAnswer final : public ConsentFormPresenter {
  public:
    explicit ScriptedConsentAnswer(bool allow) : allow_(allow) {}
    void present(std::function<void(bool allowed)> answered) override;

  private:
    bool allow_;
};

class LocalConsentPlatform final : public ConsentPlatform {
  public:
    // Raised when the wording of the form changes: everyone is asked again.
    static constexpr int32_t POLICY_VERSION = 1;
    static constexpr int32_t STATUS_ALLOWED = 1;
    static constexpr int32_t STATUS_REFUSED = 2;

    LocalConsentPlatform(std::shared_ptr<PrefsStore> prefs,
                         std::shared_ptr<ConsentFormPresenter> form);

    // For tests of a failing platform: the update reports this error.
    std::optional<std::string> updateError;

    TaskRef<std::optional<std::string>> requestConsentInfoUpdate() override;
    void loadAndShowConsentFormIfRequired(
        std::function<void(std::optional<std::string> formError)> dismissed) override;
    void showPrivacyOptionsForm(
        std::function<void(std::optional<std::string> formError)> dismissed) override;
    bool canRequestAds() const override;
    bool refusedByPlayer() const override;
    bool isFormRequired() const;

  private:
    void presentForm(std::function<void(std::optional<std::string> formError)> dismissed);

    std::shared_ptr<PrefsStore> prefs_;
    std::shared_ptr<ConsentFormPresenter> form_;
};

class LocalAdjust final : public AttributionService {
  public:
    void start(const std::string& appToken, std::string_view environment) override;
    bool started() const { return started_; }

  private:
    bool started_ = false;
};

class LocalAppMetrica final : public MetricaService {
  public:
    void activate(const std::string& apiKey) override;
    bool activated() const { return activated_; }

  private:
    bool activated_ = false;
};

// Credential forms: 12 lowercase letters and digits; a UUID in 8-4-4-4-12 hex.
bool isAdjustAppToken(std::string_view token);
bool isAppMetricaApiKey(std::string_view key);

}  // namespace tess
