/*
 * Sends events to the analytics service and brings remote settings into the game. Start logs the
 * app-open event and begins a fetch; when that ends, OnFetched activates the new values on success
 * and ApplyRemoteSettings hands them out: whole numbers to the key-value store, the ad interval to
 * both bridges, the promotion's texts to the promo object. Values are checked for type first, and
 * a bad one is logged without stopping the steps after it.
 */
#include "game/ads/AnalyticsManager.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "game/ads/ApplovinBridge.h"
#include "game/ads/DeploymentSettings.h"
#include "game/ads/OrnebayBridge.h"
#include "game/ads/PromotionManager.h"
#include "platform/core/Log.h"
#include "platform/persist/KeyValueStore.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/RemoteSettingsService.h"
#include "platform/services/Services.h"
#include "platform/window/Screen.h"

namespace {

// A whole number given as a JSON integer or as text holding one (blanks around allowed).
std::optional<long long> WholeNumber(const nlohmann::json& v) {
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_float()) {
        // A float counts when it has no fraction and is below 1e15 in size: 30.0 gives 30, 30.5
        // gives nothing.
        const double d = v.get<double>();
        if (d == static_cast<double>(static_cast<long long>(d)) && std::abs(d) < 1e15) return static_cast<long long>(d);
        return std::nullopt;
    }
    if (!v.is_string()) return std::nullopt;
    const std::string s = v.get<std::string>();
    const char* begin = s.c_str();
    while (*begin == ' ') ++begin;
    // Blank text has to be refused here: strtoll would give 0 without an overflow error, and the
    // last test would find the end of the string and accept it.
    if (*begin == '\0') return std::nullopt;
    char* end = nullptr;
    // On success strtoll leaves errno alone, so an old error would spoil a valid number.
    errno = 0;
    const long long n = std::strtoll(begin, &end, 10);
    while (*end == ' ') ++end;
    // Only spaces may follow the number: " 42 " passes, "42s" does not.
    if (errno != 0 || *end != '\0') return std::nullopt;
    return n;
}

// The cut at 80 bytes keeps a large value from flooding the log.
std::string Shown(const nlohmann::json& v) { return v.dump().substr(0, 80); }

}  // namespace

void AnalyticsManager::LogGameEvent(const std::string& eventName) {
    LogEventWith(eventName, nlohmann::ordered_json::object());
}

void AnalyticsManager::LogEventWith(const std::string& eventName, const nlohmann::ordered_json& parameters) {
    if (AnalyticsService* analytics = Services::Analytics()) analytics->LogEvent(eventName, parameters);
}

std::string AnalyticsManager::GetConfigData(const std::string& cfgName) {
    RemoteSettingsService* remote = Services::RemoteSettings();
    // Empty text is the answer both without a service and for an unset key. Values that are not
    // strings come back as JSON text, so 5 gives "5".
    if (!remote) return "";
    std::optional<nlohmann::json> v = remote->GetValue(cfgName);
    if (!v) return "";
    return v->is_string() ? v->get<std::string>() : v->dump();
}

void AnalyticsManager::Start() {
    // Only the surviving bridge's manager logs and fetches: a second copy is on its way out.
    if (OrnebayBridge* bridge = OrnebayBridge::instance.get(); bridge && bridge->analytics.get() != this) return;
    if (!Services::Analytics()) {
        Log::Info("No analytics service on this device: events and remote settings are off");
    } else {
        LogGameEvent(kAppOpenEvent);
    }
    RemoteSettingsService* remote = Services::RemoteSettings();
    if (!remote) return;
    Log::Info("Fetching data...");
    // The fetch may end after the manager is gone, so the callback holds a Ref and does nothing if
    // that yields null.
    remote->Fetch([ref = Ref<AnalyticsManager>(this)](RemoteSettingsService::FetchOutcome outcome) {
        if (AnalyticsManager* self = ref.get()) self->OnFetched(static_cast<int>(outcome));
    });
}

void AnalyticsManager::OnFetched(int outcome) {
    using Outcome = RemoteSettingsService::FetchOutcome;
    using Status = RemoteSettingsService::LastFetchStatus;
    // The outcome only picks a log line; whether the settings are applied depends on
    // lastFetchStatus below.
    switch (static_cast<Outcome>(outcome)) {
        case Outcome::Canceled:
            Log::Info("Fetch canceled.");
            break;
        case Outcome::Faulted:
            Log::Info("Fetch encountered an error.");
            break;
        case Outcome::Completed:
            Log::Info("Fetch completed successfully!");
            break;
    }
    RemoteSettingsService* remote = Services::RemoteSettings();
    if (!remote) return;
    switch (remote->lastFetchStatus()) {
        case Status::Success:
            Log::Info("Success1");
            // Activation comes first, as ApplyRemoteSettings then reads the values through
            // GetValue.
            remote->Activate();
            Log::Info("Success2");
            ApplyRemoteSettings();
            Log::Info("Fetch Success");
            break;
        case Status::Failure:
            Log::Info("Fetch failed for unknown reason");
            break;
        case Status::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
        default:
            Log::Info("Default");
            break;
    }
    // Raised whatever the status was: it says that the attempt is over, not that settings arrived.
    fetchDone_ = true;
}

void AnalyticsManager::ApplyRemoteSettings() {
    RemoteSettingsService* remote = Services::RemoteSettings();
    if (!remote) return;
    auto whole = [remote](const char* key, const char* storeKey) {
        std::optional<nlohmann::json> v = remote->GetValue(key);
        if (!v) return;
        std::optional<long long> n = WholeNumber(*v);
        // The store takes an int, so 3000000000 is refused rather than cut down. A missing key has
        // already returned without a warning, leaving the store as it is.
        if (!n || *n < INT_MIN || *n > INT_MAX) {
            Log::Warning(std::string("The remote setting \"") + key + "\" is not a whole number (" + Shown(*v) +
                         "); the value kept so far stays");
            return;
        }
        KeyValueStore::SetInt(storeKey, static_cast<int>(*n));
    };
    whole("game_rate_type", "RateType");
    whole("buy_map", "buy_map");

    if (std::optional<nlohmann::json> v = remote->GetValue("game_time_show_ad")) {
        std::optional<long long> n = WholeNumber(*v);
        if (!n) {
            Log::Warning("The remote setting \"game_time_show_ad\" is not a whole number of seconds (" + Shown(*v) +
                         "); the ad interval stays as it was");
        } else {
            const DeploymentSettings& d = DeploymentSettings::Get();
            // With limits of 10 and 60, a value of 5 becomes 10. The lower limit must not exceed
            // the upper one, or std::clamp is undefined.
            const long long kept = std::clamp<long long>(*n, d.minAdIntervalSeconds, d.maxAdIntervalSeconds);
            if (kept != *n)
                Log::Warning("The remote setting \"game_time_show_ad\" of " + std::to_string(*n) + " s is outside " +
                             std::to_string(d.minAdIntervalSeconds) + ".." + std::to_string(d.maxAdIntervalSeconds) +
                             " s; " + std::to_string(kept) + " s is used");
            // Both interval settings: the services bridge's own and the one the pacing reads.
            OrnebayBridge::SetTimeShowAds(static_cast<float>(kept));
            ApplovinBridge::SetTimeShowAds(static_cast<float>(kept));
        }
    }

    // A missing key gives empty text, a wrong type gives nothing, and a string gives its text. Of
    // these only the wrong type blocks the promotion update below, and it does so for both values.
    auto text = [remote](const char* key) -> std::optional<std::string> {
        std::optional<nlohmann::json> v = remote->GetValue(key);
        if (!v) return std::string();
        if (!v->is_string()) {
            Log::Warning(std::string("The remote setting \"") + key + "\" is not text (" + Shown(*v) +
                         "); it is not used");
            return std::nullopt;
        }
        return v->get<std::string>();
    };
    std::optional<std::string> click = text("crosspromotion_url_game");
    std::optional<std::string> image = text("image_url_game");
    OrnebayBridge* bridge = OrnebayBridge::instance.get();
    if (click && image && bridge && bridge->promo) {
        // Both sides come from the screen width, so the picture is square: 162 on a screen 1080
        // wide.
        const float side = 0.15f * static_cast<float>(Screen::width());
        bridge->promo->SetData(*click, *image, {side, side});
        bridge->promo->position = CrossPromotionPosition::BottomLeft;
    }
}
