#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Behaviour.h"

// The analytics and remote-settings manager of the services bridge. Events go to the installed
// analytics service at once; at its first frame it logs the app-open event, fetches the remote
// settings and applies the five the game knows.
//
// Each remote setting is checked on its own: a value of the wrong type, or text that is no
// whole number, is refused with one warning and the value kept so far stays; the others still
// apply. The ad interval is held to the deployment's range (DeploymentSettings), with one
// warning when it had to be.
class AnalyticsManager : public Behaviour {
    RINGFALL_COMPONENT(AnalyticsManager)
public:
    static constexpr const char* kAppOpenEvent = "app_open";

    static void LogGameEvent(const std::string& eventName);
    static void LogEventWith(const std::string& eventName, const nlohmann::ordered_json& parameters);
    // The text of a remote setting ("" when absent; numbers and flags as their JSON text).
    static std::string GetConfigData(const std::string& cfgName);

    // Applies the active remote settings (the fetch's continuation; public for tests).
    void ApplyRemoteSettings();
    bool fetchDone() const { return fetchDone_; }

    void Start() override;

private:
    void OnFetched(int outcome);
    bool fetchDone_ = false;
};
