/*
 * Gives the game one persistent object for outside services, mostly by forwarding to the component
 * that does the work and skipping one that is not set. Awake claims the instance and fills in
 * blank addresses; Start then begins the consent step, which reports back through SetHaveGDPR. The
 * app-open methods share appOpenAd, _expireTime and the start-up flag, and OnApplicationPause uses
 * the time spent away to decide whether to try an ad.
 */
#include "game/ads/OrnebayBridge.h"

#include "game/ads/AnalyticsManager.h"
#include "game/ads/DeploymentSettings.h"
#include "game/ads/GDPRScript.h"
#include "game/ads/PromotionManager.h"
#include "game/ads/SettingSeconds.h"
#include "game/flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/persist/KeyValueStore.h"
#include "platform/persist/Paths.h"
#include "platform/render/ScreenCapture.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/WallClock.h"

float OrnebayBridge::TimeShowAOA() { return ReadSeconds("TimeShowAOA", 10.f); }
// This key is separate from "Applovin_TimeShowAds", so changing it does not alter the pacing in
// ApplovinBridge.
float OrnebayBridge::TimeShowAds() { return ReadSeconds("TimeShowAds", 45.f); }
void OrnebayBridge::SetTimeShowAds(float seconds) { KeyValueStore::SetFloat("TimeShowAds", seconds); }
int OrnebayBridge::OpenAdsOnPlay() { return KeyValueStore::GetInt("OpenAdsOnAwake", 0); }
int OrnebayBridge::RewardedLevelPlayToday() { return KeyValueStore::GetInt("RewardedLevelPlayToday", 0); }

void OrnebayBridge::LogEvent(const std::string& eventName) { AnalyticsManager::LogGameEvent(eventName); }
std::string OrnebayBridge::GetConfig(const std::string& cfgName) { return AnalyticsManager::GetConfigData(cfgName); }

void OrnebayBridge::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    const DeploymentSettings& d = DeploymentSettings::Get();
    // Only blank fields are filled, so a value set on the component beforehand wins over the
    // deployment's.
    if (url.empty()) url = d.storeUrl;
    if (appopenID.empty()) appopenID = d.appopenID;
    // A first value, so a resume that had no pause before it measures from here and not from 0.
    _timeStartPause = WallClock::Now();
}

void OrnebayBridge::Start() {
    if (instance.get() != this) return;  // a second copy, on its way out
    // The frame rate target of 60 is the app's: windowed frames are held to it already.
    if (GDPRScript* g = gdpr.get()) g->CallGDPR();
}

void OrnebayBridge::OnDestroy() {
    // A duplicate destroyed in Awake also comes through here and must leave the surviving instance
    // in place.
    if (instance.get() == this) instance = nullptr;
}

void OrnebayBridge::SetHaveGDPR(bool required) {
    // The flag is stored even when no menu exists; the button changes only if it is there at this
    // moment.
    isHaveGDPR = required;
    if (UIManager* ui = UIManager::Instance(); ui && ui->GdprBtn) ui->GdprBtn->SetActive(required);
}

void OrnebayBridge::RateGame() { LinkOpener::Open(url); }

void OrnebayBridge::ShareGame() { StartCoroutine(IEShare()); }

Routine OrnebayBridge::IEShare() {
    // The capture waits for the end of the frame so that it gets a fully drawn picture.
    co_await WaitForEndOfFrame();
    const PixelImage picture = ScreenCapture::CaptureScreenshotAsImage();
    const auto file = Paths::TemporaryCachePath() / kShareFileName;
    // A width of 0 means nothing was captured; testing it first keeps an empty picture from being
    // written.
    if (picture.width == 0 || !picture.WritePng(file, false)) {
        Log::Warning("The screenshot to share could not be saved to " + file.string());
        co_return;
    }
    // There is no share sheet on a desktop: the picture is left where a player can find it.
    Log::Info("Screenshot to share saved to " + file.string());
}

void OrnebayBridge::SetCrosspromotionPosition(int positionID) {
    if (PromotionManager* p = promo.get()) p->SetCrosspromotionPosition(positionID);
}
void OrnebayBridge::ShowPromotion() {
    if (PromotionManager* p = promo.get()) p->ShowPromotion();
}
void OrnebayBridge::HidePromotion() {
    if (PromotionManager* p = promo.get()) p->HidePromotion();
}
PromotionManager* OrnebayBridge::Crosspromotion() const { return promo.get(); }

void OrnebayBridge::InitAds() {
    // No mobile-ads network exists on this device to start; the load reports that.
    LoadAppOpenAd();
}

void OrnebayBridge::LoadAppOpenAd() {
    // The held ad and its expiry are dropped before loading, so IsAdAvailable answers false from
    // here on.
    appOpenAd = false;
    _expireTime = 0;
    Log::Info("Loading the app open ad.");
    Log::Error("app open ad failed to load an ad with error : no mobile-ads network on this device");
}

// The comparison is strict: with an expiry of 1000, an ad is available at 999 but no longer at
// 1000.
bool OrnebayBridge::IsAdAvailable() const { return appOpenAd && WallClock::Now() < _expireTime; }

// isAppOpenAdsShowOnStartUp records the outcome of this attempt, and ShowAdsOnStartUp reads it:
// after a success its next call loads a new ad, after a failure it tries to show again.
void OrnebayBridge::ShowAppOpenAd() {
    if (IsAdAvailable()) {
        Log::Info("Showing app open ad.");
        isAppOpenAdsShowOnStartUp = true;
        return;
    }
    Log::Error("App open ad is not ready yet.");
    isAppOpenAdsShowOnStartUp = false;
}

void OrnebayBridge::ShowAdsOnStartUp() {
    if (isAppOpenAdsShowOnStartUp)
        LoadAppOpenAd();
    else
        ShowAppOpenAd();
}

void OrnebayBridge::ShowAdIfReady() {
    ShowAppOpenAd();
    // Set whether or not an ad was shown, so the next long absence may try again.
    isCanShowAOAWhenBackToGame = true;
}

void OrnebayBridge::OnApplicationPause(bool paused) {
    if (paused) {
        _timeStartPause = WallClock::Now();
        return;
    }
    // Wall-clock time is used because it runs on while the app is paused. With the default of 10,
    // an absence of exactly 10 seconds does nothing and one of 11 tries an ad.
    if (WallClock::Now() - _timeStartPause > TimeShowAOA() && isCanShowAOAWhenBackToGame) ShowAdIfReady();
}
