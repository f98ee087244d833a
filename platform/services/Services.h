#pragma once

#include <memory>

class AdNetwork;
class AnalyticsService;
class ConsentService;
class RemoteSettingsService;

// The outside services the game reaches through its bridges. The app installs the desktop
// ones at start (a phone build would install its SDKs); with none installed the game runs as
// if offline: no ad fills, no consent is asked, events and settings go nowhere.
namespace Services {
AdNetwork* Ads();
ConsentService* Consent();
AnalyticsService* Analytics();
RemoteSettingsService* RemoteSettings();

void SetAds(std::unique_ptr<AdNetwork> ads);
void SetConsent(std::unique_ptr<ConsentService> consent);
void SetAnalytics(std::unique_ptr<AnalyticsService> analytics);
void SetRemoteSettings(std::unique_ptr<RemoteSettingsService> settings);

// Hooks the services into the running engine's frame: the main-thread queue is drained and the
// ad network ticked once a frame, before the behaviours' Start and Update.
void AttachToEngine();
// Removes every service (after waiting for the workers) and drops queued results.
void Reset();
}  // namespace Services
