/*
 * Loads a flat map of settings in two steps: Fetch fills fetched_, and GetValue sees nothing of it
 * until Activate copies it to active_. Both sources, the local file and the web address, end in
 * Finish, which sets the status and calls `done`. With the local file that happens before Fetch
 * returns; a web fetch reports from a later drain of MainThreadQueue.
 */
#include "platform/services/RemoteConfig.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/persist/AtomicFile.h"
#include "platform/persist/JsonText.h"
#include "platform/services/HttpFetch.h"
#include "platform/services/MainThreadQueue.h"

RemoteConfig::RemoteConfig(std::string url, std::filesystem::path localFile, std::filesystem::path cacheFile)
    : url_(std::move(url)), localFile_(std::move(localFile)), cacheFile_(std::move(cacheFile)) {}

// Only the top level is split into keys; a nested object stays one JSON value. An empty object is
// a valid result with no keys, unlike nothing, which means failure.
std::optional<std::map<std::string, nlohmann::json>> RemoteConfig::Parse(const std::string& text, std::string* error) {
    const nlohmann::json doc = JsonText::Parse(text);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = doc.is_discarded() ? "not JSON" : "not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, nlohmann::json> values;
    for (auto it = doc.begin(); it != doc.end(); ++it) values[it.key()] = it.value();
    return values;
}

void RemoteConfig::Fetch(std::function<void(FetchOutcome)> done) {
    status_ = LastFetchStatus::Pending;
    if (url_.empty()) {
        // The local file: absent means no remote settings at all, which is no fault.
        std::error_code ec;
        if (!std::filesystem::exists(localFile_, ec)) {
            // An empty map counts as success, so the next Activate removes the values that were
            // active.
            Finish(std::map<std::string, nlohmann::json>{}, std::move(done));
            return;
        }
        std::string error;
        std::optional<std::string> text = AtomicFile::Read(localFile_, &error);
        std::optional<std::map<std::string, nlohmann::json>> values;
        if (text) values = Parse(*text, &error);
        if (!values) Log::Warning("The remote settings in " + localFile_.string() + " are not used: " + error);
        Finish(std::move(values), std::move(done));
        return;
    }
    if (!HttpFetch::SchemeAllowed(url_, false)) {
        Log::Warning("The remote settings address " + url_ + " is not used: only http and https are fetched");
        Finish(std::nullopt, std::move(done));
        return;
    }
    // The worker fetches, checks and caches; the main thread only takes the values.
    auto result = std::make_shared<std::optional<std::map<std::string, nlohmann::json>>>();
    // The worker gets copies of the address, path and time limit and reads no members. `this` is
    // only passed on to the posted function, so the object must still exist when that runs.
    HttpFetch::RunOnWorker([url = url_, cache = cacheFile_, timeout = timeout_, result, this, done]() mutable {
        HttpFetch::Request request{url, timeout, kMaxBytes, false};
        HttpFetch::Result got = HttpFetch::Get(request);
        std::string warning, error;
        if (got.ok) {
            *result = Parse(got.body, &error);
            // Only an answer that parsed is cached, so a bad one cannot replace the last good
            // copy.
            if (*result) {
                AtomicFile::Write(cache, got.body, &error);
            } else {
                warning = "The remote settings from " + url + " are not used: " + error;
            }
        } else {
            warning = "The remote settings could not be fetched from " + url + ": " + got.error;
        }
        // Covers an unreachable server and an unusable answer alike. If the kept copy parses, the
        // fetch counts as Completed, though the warning is still logged.
        if (!*result) {
            std::error_code ec;
            if (std::filesystem::exists(cache, ec)) {
                if (std::optional<std::string> text = AtomicFile::Read(cache, &error)) *result = Parse(*text, &error);
                if (*result) warning += "; the copy kept from an earlier start is used";
            }
        }
        MainThreadQueue::Post([this, result, warning, done]() mutable {
            if (!warning.empty()) Log::Warning(warning);
            Finish(std::move(*result), std::move(done));
        });
    });
}

// A failure leaves fetched_ alone, so a later Activate applies the last good values again. The
// status is set before `done`, which may read it.
void RemoteConfig::Finish(std::optional<std::map<std::string, nlohmann::json>> values,
                          std::function<void(FetchOutcome)> done) {
    if (values) {
        fetched_ = std::move(*values);
        status_ = LastFetchStatus::Success;
    } else {
        status_ = LastFetchStatus::Failure;
    }
    if (done) done(status_ == LastFetchStatus::Success ? FetchOutcome::Completed : FetchOutcome::Faulted);
}

// Replaces the whole map rather than merging: a key missing from the newest values is gone
// afterwards.
void RemoteConfig::Activate() { active_ = fetched_; }

std::optional<nlohmann::json> RemoteConfig::GetValue(const std::string& key) const {
    auto it = active_.find(key);
    if (it == active_.end()) return std::nullopt;
    return it->second;
}
