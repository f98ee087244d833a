/*
 * Runs the consent step as a chain of callbacks whose endings lead to InitADS. CallGDPR requests
 * an update, and OnConsentInfoUpdated then loads the form or, after an error, goes on without it.
 * Each ending starts the coroutine that waits one frame, and adsStarting_ lets only the first
 * arrival through.
 */
#include "game/ads/GDPRScript.h"

#include <optional>
#include <string>

#include "game/ads/ApplovinBridge.h"
#include "game/ads/DeploymentSettings.h"
#include "game/ads/OrnebayBridge.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/ConsentService.h"
#include "platform/services/Services.h"

namespace {
// A missing consent service counts as no choice required; without a bridge there is nothing to
// update.
void RefreshPrivacyChoice() {
    ConsentService* consent = Services::Consent();
    if (OrnebayBridge* bridge = OrnebayBridge::instance.get())
        bridge->SetHaveGDPR(consent && consent->PrivacyOptionsRequired());
}
}  // namespace

void GDPRScript::CallGDPR() {
    ConsentService* consent = Services::Consent();
    if (!consent) {
        // Nothing to ask on a device without a consent service.
        StartCoroutine(IEInitAdsNextFrame());
        return;
    }
    ConsentService::DebugSettings debug;
    if (test) {
        debug.geographyEea = true;
        const auto& ids = DeploymentSettings::Get().testDeviceIds;
        debug.testDeviceIds.assign(ids.begin(), ids.end());
    }
    // The debug settings are a local variable, so the pointer to them is good only until this
    // function returns.
    consent->RequestConsentInfoUpdate(false, test ? &debug : nullptr,
                                      [ref = Ref<GDPRScript>(this)](std::optional<std::string> error) {
                                          // The answer may come after this component is destroyed,
                                          // so the callback holds a Ref and gives up when it is
                                          // empty.
                                          GDPRScript* self = ref.get();
                                          if (!self) return;
                                          if (error) Log::Error(*error);
                                          self->OnConsentInfoUpdated(error.has_value());
                                      });
    const bool required = consent->PrivacyOptionsRequired();
    if (OrnebayBridge* bridge = OrnebayBridge::instance.get()) bridge->SetHaveGDPR(required);
    Log::Info(required ? "GDPR require" : "Not GDPR require");
}

void GDPRScript::OnConsentInfoUpdated(bool failed) {
    RefreshPrivacyChoice();
    // The service is looked up again because the answer can arrive later than the request.
    ConsentService* consent = Services::Consent();
    if (failed || !consent) {
        StartCoroutine(IEInitAdsNextFrame());
        return;
    }
    consent->LoadAndShowConsentFormIfRequired([ref = Ref<GDPRScript>(this)](std::optional<std::string> error) {
        GDPRScript* self = ref.get();
        if (!self) return;
        RefreshPrivacyChoice();
        // The ads are started before the error is looked at, so a form that fails only adds a log
        // line.
        self->StartCoroutine(self->IEInitAdsNextFrame());
        if (error) Log::Error(*error);
    });
}

Routine GDPRScript::IEInitAdsNextFrame() {
    co_await NextFrame();
    InitADS();
}

void GDPRScript::InitADS() {
    // The ads start once per run, however the consent step ended.
    if (adsStarting_) return;
    // Set before the bridge is looked up, so the one start is used up even when there is no
    // bridge; it has to exist by this point.
    adsStarting_ = true;
    ShowGDPRPopupDone = true;
    if (ApplovinBridge* bridge = ApplovinBridge::instance.get()) bridge->InitAds();
}
