#include "services/local_services.h"

#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log.h"
#include "state/pref_keys.h"

namespace tess {

// The browser build runs without threads: there the file is read on the main
// thread when the task is first polled.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch FETCH_LAUNCH = std::launch::deferred;
#else
constexpr std::launch FETCH_LAUNCH = std::launch::async;
#endif
namespace {

// The consent platform answers its information update after this.
constexpr float CONSENT_UPDATE_SECONDS = 0.1f;

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isLowerAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

// ---- Firebase ----

TaskRef<DependencyStatus> LocalFirebaseApp::checkAndFixDependencies() {
    return ServiceTask<DependencyStatus>::finished(status_, answerSeconds_);
}

// ---- Remote configuration ----

ParsedRemoteConfig parseRemoteConfigJson(std::string_view text) {
    ParsedRemoteConfig parsed;
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        parsed.error = "not valid JSON";
        return parsed;
    }
    if (!json.is_object()) {
        parsed.error = "not a JSON object of keys and values";
        return parsed;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            parsed.values.emplace_back(key, value.get<std::string>());
        } else if (value.is_number_integer()) {
            // As the server would store it: the number's decimal text.
            parsed.values.emplace_back(key, value.dump());
        } else {
            parsed.skipped.push_back(
                "remote key " + key + " skipped: its value " +
                value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
                " is neither text nor a whole number");
        }
    }
    return parsed;
}

FileRemoteConfig::FileRemoteConfig(std::filesystem::path file, RemoteFetchSettings settings,
                                   std::shared_ptr<const Clock> clock)
    : file_(std::move(file)), settings_(settings), clock_(std::move(clock)) {}

TaskRef<FetchResult> FileRemoteConfig::fetchAsync(int32_t /*cacheExpirationSeconds*/) {
    if (settings_.mode == RemoteFetchMode::Offline) {
        return ServiceTask<FetchResult>::finished(
            {.completed = true,
             .lastFetchStatus = FetchStatus::Failure,
             .failureReason = "offline: no network to reach the server"});
    }
    if (settings_.latencySeconds > settings_.timeoutSeconds) {
        return ServiceTask<FetchResult>::finished(
            {.completed = false,
             .lastFetchStatus = FetchStatus::Pending,
             .failureReason = "the server did not answer in time"},
            settings_.timeoutSeconds);
    }
    if (settings_.mode == RemoteFetchMode::ServerError) {
        return ServiceTask<FetchResult>::finished(
            {.completed = true,
             .lastFetchStatus = FetchStatus::Failure,
             .failureReason = "the server answered with an error"},
            settings_.latencySeconds);
    }
    auto work = std::async(FETCH_LAUNCH, [file = file_, fetched = fetched_]() {
        const std::optional<std::string> text = readWholeFile(file);
        ParsedRemoteConfig parsed;
        if (text) {
            parsed = parseRemoteConfigJson(*text);
        } else {
            parsed.error = "cannot be read";
        }
        FetchResult result{
            .completed = true, .lastFetchStatus = FetchStatus::Success, .failureReason = {}};
        if (parsed.error) {
            result.lastFetchStatus = FetchStatus::Failure;
            result.failureReason = "remote config file " + file.string() + " " + *parsed.error;
        }
        const std::lock_guard lock(fetched->mutex);
        fetched->parsed = std::move(parsed);
        return result;
    });
    return ServiceTask<FetchResult>::running(std::move(work), settings_.latencySeconds);
}

TaskRef<bool> FileRemoteConfig::activateAsync() {
    std::optional<ParsedRemoteConfig> parsed;
    {
        const std::lock_guard lock(fetched_->mutex);
        parsed = std::move(fetched_->parsed);
        fetched_->parsed.reset();
    }
    if (!parsed || parsed->error) return ServiceTask<bool>::finished(false);
    for (const std::string& line : parsed->skipped) logLine("abc " + line);
    const bool changed = parsed->values != active_;
    active_ = std::move(parsed->values);
    lastFetchTime_ = clock_->nowUtcSeconds();
    return ServiceTask<bool>::finished(changed);
}

TaskRef<FetchResult> FixedRemoteConfig::fetchAsync(int32_t /*cacheExpirationSeconds*/) {
    return ServiceTask<FetchResult>::finished(
        {.completed = true, .lastFetchStatus = FetchStatus::Success, .failureReason = {}});
}

TaskRef<bool> FixedRemoteConfig::activateAsync() {
    const bool changed = active_ != server_;
    active_ = server_;
    return ServiceTask<bool>::finished(changed);
}

// ---- Consent ----

void ScriptedConsentAnswer::present(std::function<void(bool allowed)> answered) {
    logLine(std::string("abc consent form answered in advance: ") + (allow_ ? "allow" : "refuse"));
    answered(allow_);
}

LocalConsentPlatform::LocalConsentPlatform(std::shared_ptr<PrefsStore> prefs,
                                           std::shared_ptr<ConsentFormPresenter> form)
    : prefs_(std::move(prefs)), form_(std::move(form)) {}

TaskRef<std::optional<std::string>> LocalConsentPlatform::requestConsentInfoUpdate() {
    return ServiceTask<std::optional<std::string>>::finished(updateError, CONSENT_UPDATE_SECONDS);
}

bool LocalConsentPlatform::isFormRequired() const {
    const int32_t status = prefs_->readInt(keys::CONSENT_STATUS, keys::CONSENT_STATUS_DEFAULT);
    const int32_t policy = prefs_->readInt(keys::CONSENT_POLICY, keys::CONSENT_POLICY_DEFAULT);
    const bool answered = status == STATUS_ALLOWED || status == STATUS_REFUSED;
    return !answered || policy != POLICY_VERSION;
}

void LocalConsentPlatform::loadAndShowConsentFormIfRequired(
    std::function<void(std::optional<std::string> formError)> dismissed) {
    if (!isFormRequired()) {
        dismissed(std::nullopt);
        return;
    }
    presentForm(std::move(dismissed));
}

void LocalConsentPlatform::showPrivacyOptionsForm(
    std::function<void(std::optional<std::string> formError)> dismissed) {
    presentForm(std::move(dismissed));
}

void LocalConsentPlatform::presentForm(
    std::function<void(std::optional<std::string> formError)> dismissed) {
    if (!form_) {
        dismissed("the consent form cannot be shown here");
        return;
    }
    logLine("abc consent form shown");
    const std::weak_ptr<PrefsStore> store = prefs_;
    form_->present([store, dismissed = std::move(dismissed)](bool allowed) {
        if (const std::shared_ptr<PrefsStore> prefs = store.lock()) {
            prefs->writeInt(keys::CONSENT_STATUS, allowed ? STATUS_ALLOWED : STATUS_REFUSED);
            prefs->writeInt(keys::CONSENT_POLICY, POLICY_VERSION);
            prefs->flush();
        }
        logLine(std::string("abc consent ") + (allowed ? "allows" : "refuses") + " ads");
        dismissed(std::nullopt);
    });
}

bool LocalConsentPlatform::canRequestAds() const {
    return !isFormRequired() &&
           prefs_->readInt(keys::CONSENT_STATUS, keys::CONSENT_STATUS_DEFAULT) == STATUS_ALLOWED;
}

bool LocalConsentPlatform::refusedByPlayer() const {
    return !isFormRequired() &&
           prefs_->readInt(keys::CONSENT_STATUS, keys::CONSENT_STATUS_DEFAULT) == STATUS_REFUSED;
}

// ---- Adjust and AppMetrica ----

bool isAdjustAppToken(std::string_view token) {
    if (token.size() != 12) return false;
    for (const char c : token) {
        if (!isLowerAlnum(c)) return false;
    }
    return true;
}

bool isAppMetricaApiKey(std::string_view key) {
    if (key.size() != 36) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? key[i] != '-' : !isHexDigit(key[i])) return false;
    }
    return true;
}

// The credentials themselves never reach the log.
void LocalAdjust::start(const std::string& appToken, std::string_view environment) {
    if (!isAdjustAppToken(appToken)) {
        logWarning("error: Adjust app token is not 12 lowercase letters and digits; not started");
        return;
    }
    started_ = true;
    logLine("abc Adjust started, environment " + std::string(environment));
}

void LocalAppMetrica::activate(const std::string& apiKey) {
    if (!isAppMetricaApiKey(apiKey)) {
        logWarning("error: AppMetrica API key is not a UUID; not activated");
        return;
    }
    activated_ = true;
    logLine("abc AppMetrica activated");
}

}  // namespace tess
