#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/services/RemoteSettingsService.h"

// The desktop remote settings. Without an address they come from a file in the data folder
// (remote_config.json, a JSON object of key → value); with one (--remote-config URL) they are
// fetched over http(s) on a worker thread with a time limit, and every good answer is kept in
// the cache folder, whose copy stands in when the address cannot be reached. A file or answer
// that is not a JSON object is refused with one warning: the fetch then fails and the values
// already active stay.
class RemoteConfig : public RemoteSettingsService {
public:
    static constexpr double kFetchTimeoutSeconds = 3.0;
    static constexpr std::size_t kMaxBytes = std::size_t{256} << 10;

    // `url` empty: read `localFile`. `cacheFile` keeps the last good fetched answer.
    RemoteConfig(std::string url, std::filesystem::path localFile, std::filesystem::path cacheFile);

    void Fetch(std::function<void(FetchOutcome)> done) override;
    LastFetchStatus lastFetchStatus() const override { return status_; }
    void Activate() override;
    std::optional<nlohmann::json> GetValue(const std::string& key) const override;

    // Test hook: a shorter time limit for a server that never answers.
    void SetTimeoutSeconds(double seconds) { timeout_ = seconds; }

    // The settings in `text`, or nothing (with the reason in *error) when it is not an object.
    static std::optional<std::map<std::string, nlohmann::json>> Parse(const std::string& text, std::string* error);

private:
    void Finish(std::optional<std::map<std::string, nlohmann::json>> values, std::function<void(FetchOutcome)> done);

    std::string url_;
    std::filesystem::path localFile_, cacheFile_;
    double timeout_ = kFetchTimeoutSeconds;
    LastFetchStatus status_ = LastFetchStatus::NoFetchYet;
    std::map<std::string, nlohmann::json> fetched_, active_;
};
