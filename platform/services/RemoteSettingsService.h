#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The remote settings: values fetched from outside, made active on request and then read by
// key. The desktop build reads them from a file or a web address (RemoteConfig); a phone build
// puts its remote-configuration SDK behind the same calls.
class RemoteSettingsService {
public:
    enum class FetchOutcome { Completed, Canceled, Faulted };
    enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };

    virtual ~RemoteSettingsService() = default;
    // Fetches the settings; `done` runs on the main thread, once.
    virtual void Fetch(std::function<void(FetchOutcome)> done) = 0;
    virtual LastFetchStatus lastFetchStatus() const = 0;
    // Makes the last fetched values the active ones.
    virtual void Activate() = 0;
    // The active value of a key, as the source gave it (any JSON type); nothing when absent.
    virtual std::optional<nlohmann::json> GetValue(const std::string& key) const = 0;
};
