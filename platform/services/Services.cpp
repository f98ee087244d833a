/*
 * Holds the installed services in one shared object that owns them, and hands out plain pointers
 * to them. A getter returns null until its service is set, so callers must check. Setting a
 * service deletes the one it replaces, and Reset deletes all four, so a pointer should be fetched
 * again rather than kept.
 */
#include "platform/services/Services.h"

#include "platform/core/Engine.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ConsentService.h"
#include "platform/services/HttpFetch.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/RemoteSettingsService.h"
#include "platform/services/ServicesSystem.h"

namespace {
struct Installed {
    std::unique_ptr<AdNetwork> ads;
    std::unique_ptr<ConsentService> consent;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<RemoteSettingsService> remote;
};
// Built on first use, so it is ready even if called while other static objects are being set up.
Installed& The() {
    static Installed installed;
    return installed;
}
}  // namespace

AdNetwork* Services::Ads() { return The().ads.get(); }
ConsentService* Services::Consent() { return The().consent.get(); }
AnalyticsService* Services::Analytics() { return The().analytics.get(); }
RemoteSettingsService* Services::RemoteSettings() { return The().remote.get(); }

void Services::SetAds(std::unique_ptr<AdNetwork> ads) { The().ads = std::move(ads); }
void Services::SetConsent(std::unique_ptr<ConsentService> consent) { The().consent = std::move(consent); }
void Services::SetAnalytics(std::unique_ptr<AnalyticsService> analytics) { The().analytics = std::move(analytics); }
void Services::SetRemoteSettings(std::unique_ptr<RemoteSettingsService> settings) {
    The().remote = std::move(settings);
}

void Services::AttachToEngine() {
    if (Engine::Exists()) Engine::Get().GetOrCreateSystem<ServicesSystem>();
}

void Services::Reset() {
    // A worker may still be about to hand a result to a service: it finishes first, and what it
    // queued is dropped with the services.
    HttpFetch::JoinWorkers();
    MainThreadQueue::Clear();
    The().ads.reset();
    The().consent.reset();
    The().analytics.reset();
    The().remote.reset();
}
