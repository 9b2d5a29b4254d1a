/*
 * Answers each start-up request with a task that is either settled already or, for the file-backed
 * configuration, still waiting on a reader. A fetch only parks its parse result in a block shared
 * with that reader; activation moves it out, makes it the active values and stamps the time, so
 * the fetch has to finish first. Consent is not cached in memory: each question is worked out from
 * two stored integers, which the form's callback writes before it reports dismissal. The
 * attribution and metrics services mark themselves started only when their credential has the
 * right form.
 */
#include "services/local_services.h"

#include <future>
#include <nlohmann/json.hpp>
#include <thread>
#include <unordered_map>

#include "engine/log.h"
#include "engine/outside_file.h"
#include "state/pref_keys.h"

namespace tess {

namespace {

// The browser build runs without threads: there the file is read on the main
// thread when the task is first polled. Elsewhere the reader is a thread of its
// own that nobody joins: a quit must not wait on a file that never answers.
template <class Work>
std::future<std::invoke_result_t<Work>> startDetached(Work work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return std::async(std::launch::deferred, std::move(work));
#else
    // A future taken from a promise does not block in its destructor, whereas one from a launched
    // std::async waits for its thread and would undo the detaching.
    std::promise<std::invoke_result_t<Work>> promise;
    auto result = promise.get_future();
    // The thread owns both the work and the promise, so it needs nothing from this stack frame
    // once the function returns.
    std::thread([work = std::move(work), promise = std::move(promise)]() mutable {
        promise.set_value(work());
    }).detach();
    return result;
#endif
}

// The consent platform answers its information update after this.
constexpr float CONSENT_UPDATE_SECONDS = 0.1f;

// Plain range tests do not depend on the locale and accept negative char values, unlike the C
// library's classifiers.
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

namespace {

// Reads the top-level object straight into key order: one pass, no tree. An
// ordered tree looks each key up among all before it, and printing a nested
// value recurses once per level, so a hostile file could cost minutes or the stack.
class RemoteConfigReader final : public nlohmann::json_sax<nlohmann::json> {
  public:
    // Results go straight into the caller's struct, which must outlive the reader.
    explicit RemoteConfigReader(ParsedRemoteConfig& parsed) : parsed_(parsed) {}

    bool null() override { return skip("null"); }
    bool boolean(bool value) override { return skip(value ? "true" : "false"); }
    // Whole numbers are kept as decimal text, so 5 and "5" give the same stored value.
    bool number_integer(number_integer_t value) override { return take(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return take(std::to_string(value)); }
    // The parser reports 2.0, 1e3 and integers too large for 64 bits as floats, so these are
    // skipped too; the log shows the number as the file spelled it.
    bool number_float(number_float_t, const string_t& text) override { return skip(text); }
    bool string(string_t& value) override { return take(std::move(value)); }
    bool binary(binary_t&) override { return skip("binary"); }
    bool start_object(std::size_t) override { return open("an object"); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open("an array"); }
    bool end_array() override { return close(); }
    bool key(string_t& key) override {
        // Only keys of the outermost object are kept, as nothing nested ever gets a slot.
        if (depth_ == 1) key_ = std::move(key);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        // Reached for syntax errors only: a callback that returns false ends the parse without
        // coming here, so its more exact message survives.
        parsed_.error = "not valid JSON";
        return false;
    }

    // The values in the order their keys first came; a repeated key's last value wins.
    void finish() {
        // An empty slot belongs to a key whose last value was unusable. From
        // {"a":1,"b":true,"a":"x"} the slots are a="x" and an empty b, and only a is passed on.
        for (auto& [key, value] : slots_) {
            if (value) parsed_.values.emplace_back(std::move(key), std::move(*value));
        }
    }

  private:
    bool open(std::string_view kind) {
        if (depth_ == 0) {
            ++depth_;
            if (kind != "an object") {
                parsed_.error = "not a JSON object of keys and values";
                return false;
            }
            return true;
        }
        // Must run before the depth rises, because skip records nothing below the top level. A
        // nested value thus gives one log line, however much it contains.
        if (depth_ == 1) skip(kind);
        // The outermost object counts as level 1, so with a limit of 64 it may hold 63 further
        // levels; opening the next one ends the parse.
        if (++depth_ > FileRemoteConfig::MAX_DEPTH) {
            parsed_.error =
                "nested deeper than " + std::to_string(FileRemoteConfig::MAX_DEPTH) + " levels";
            return false;
        }
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
    bool take(std::string value) {
        // Depth 0 means the whole document is a bare value such as 42.
        if (depth_ == 0) {
            parsed_.error = "not a JSON object of keys and values";
            return false;
        }
        if (depth_ == 1) slotFor(key_) = std::move(value);
        return true;
    }
    bool skip(std::string_view value) {
        if (depth_ == 0) {
            parsed_.error = "not a JSON object of keys and values";
            return false;
        }
        if (depth_ > 1) return true;
        // Clearing the slot also drops a usable value read earlier under the same key:
        // {"a":1,"a":null} yields no value for a.
        slotFor(key_).reset();
        parsed_.skipped.push_back("remote key " + clipForLog(key_) + " skipped: its value " +
                                  clipForLog(value) + " is neither text nor a whole number");
        return true;
    }
    // Finds or creates the slot of a key. The current slot count is stored as the index only when
    // the key is new, so a repeat lands in its first position. The reference is good until the
    // next new key, which may reallocate the vector.
    std::optional<std::string>& slotFor(const std::string& key) {
        const auto [at, added] = index_.try_emplace(key, slots_.size());
        if (added) slots_.emplace_back(key, std::nullopt);
        return slots_[at->second].second;
    }

    ParsedRemoteConfig& parsed_;
    // Number of containers open now; 0 before the outermost object starts and after it ends.
    int depth_ = 0;
    std::string key_;
    std::vector<std::pair<std::string, std::optional<std::string>>> slots_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace

ParsedRemoteConfig parseRemoteConfigJson(std::string_view text) {
    ParsedRemoteConfig parsed;
    RemoteConfigReader reader(parsed);
    const bool read = nlohmann::json::sax_parse(text, &reader);
    // Guarantees that a failed parse carries an error, since callers judge success by that field
    // alone.
    if (!read && !parsed.error) parsed.error = "not valid JSON";
    if (parsed.error) {
        // A refused file yields nothing partial: lines about skipped values may have been
        // collected before the error came up.
        parsed.values.clear();
        parsed.skipped.clear();
        return parsed;
    }
    reader.finish();
    return parsed;
}

FileRemoteConfig::FileRemoteConfig(std::filesystem::path file, RemoteFetchSettings settings,
                                   std::shared_ptr<const Clock> clock)
    : file_(std::move(file)), settings_(settings), clock_(std::move(clock)) {}

// The cache age is ignored, so each online fetch reads the file again. The checks run in order:
// offline fails without delay, and a late answer counts as a timeout even in ServerError mode.
// With latency 40 and timeout 30 the task ends unfinished after 30; a latency equal to the timeout
// still gets through.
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
    // Captures copies of the path and of the shared block instead of this, because the detached
    // thread may outlive the object.
    auto work = startDetached([file = file_, fetched = fetched_]() {
        const FileText read = readOutsideFile(file, MAX_FILE_BYTES);
        ParsedRemoteConfig parsed;
        if (read.text) {
            parsed = parseRemoteConfigJson(*read.text);
        } else {
            parsed.error = read.error;
        }
        FetchResult result{
            .completed = true, .lastFetchStatus = FetchStatus::Success, .failureReason = {}};
        // The message must be built before the parse result is moved away below. A refused file
        // still counts as completed; only the status tells the failure.
        if (parsed.error) {
            result.lastFetchStatus = FetchStatus::Failure;
            result.failureReason = "remote config file " + file.string() + " " + *parsed.error;
        }
        // The lock covers just the handover, so the main thread never waits here for file reading.
        // The result is stored before the work returns, so whoever sees the task done will find
        // it.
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
        // Moving from an optional leaves it engaged, so without the reset a second activation
        // would take the emptied leftovers for a new configuration and wipe the active values.
        fetched_->parsed.reset();
    }
    // With nothing fetched, or a refused file, the active values and the last fetch time stay as
    // they were.
    if (!parsed || parsed->error) return ServiceTask<bool>::finished(false);
    for (const std::string& line : parsed->skipped) logLine("abc " + line);
    // Compared before the move. Fetching the same values again gives false but still renews the
    // fetch time.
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
    // Copied, not moved, so a repeated activation finds equal values and reports no change.
    active_ = server_;
    return ServiceTask<bool>::finished(changed);
}

// ---- Consent ----

void ScriptedConsentAnswer::present(std::function<void(bool allowed)> answered) {
    logLine(std::string("abc consent form answered in advance: ") + (allow_ ? "allow" : "refuse"));
    // Calls back before present returns, so the caller must have its state ready before it asks.
    answered(allow_);
}

LocalConsentPlatform::LocalConsentPlatform(std::shared_ptr<PrefsStore> prefs,
                                           std::shared_ptr<ConsentFormPresenter> form)
    : prefs_(std::move(prefs)), form_(std::move(form)) {}

TaskRef<std::optional<std::string>> LocalConsentPlatform::requestConsentInfoUpdate() {
    return ServiceTask<std::optional<std::string>>::finished(updateError, CONSENT_UPDATE_SECONDS);
}

// Any status other than the two answers counts as unanswered, and an answer given under another
// policy version is void: status 2 with policy 0 needs the form again.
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
    // Skips the isFormRequired test, so a player who has already answered can change the choice.
    presentForm(std::move(dismissed));
}

void LocalConsentPlatform::presentForm(
    std::function<void(std::optional<std::string> formError)> dismissed) {
    if (!form_) {
        dismissed("the consent form cannot be shown here");
        return;
    }
    logLine("abc consent form shown");
    // A waiting form must not keep the store alive. If the store is gone by the time of the
    // answer, nothing is saved but dismissed still runs.
    const std::weak_ptr<PrefsStore> store = prefs_;
    form_->present([store, dismissed = std::move(dismissed)](bool allowed) {
        if (const std::shared_ptr<PrefsStore> prefs = store.lock()) {
            // Both values are written before dismissed runs, because its receiver reads the answer
            // back through canRequestAds and refusedByPlayer.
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

// Not the opposite of canRequestAds: while no valid answer exists, both return false.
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
        // Groups of 8-4-4-4-12 put the dashes at 8, 13, 18 and 23, and 32 digits plus 4 dashes
        // make the 36 characters checked above.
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
