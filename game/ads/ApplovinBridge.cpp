/*
 * Passes the game's ad requests on to the manager in adsApplovin; without one, the calls do
 * nothing or answer false. Interstitials must first get through a time gate, while rewarded
 * requests can be diverted to a replacement service. Awake claims the static instance and hooks
 * the button clicks, and OnDestroy undoes both.
 */
#include "game/ads/ApplovinBridge.h"

#include <utility>

#include "game/ads/AdsApplovinManager.h"
#include "game/ads/SettingSeconds.h"
#include "game/characters/AudioManager.h"
#include "game/flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/persist/KeyValueStore.h"

float ApplovinBridge::TimeShowAds() { return ReadSeconds("Applovin_TimeShowAds", 45.f); }
void ApplovinBridge::SetTimeShowAds(float seconds) { KeyValueStore::SetFloat("Applovin_TimeShowAds", seconds); }

void ApplovinBridge::Awake() {
    // A second bridge removes its whole game object and returns before it touches the instance or
    // the click hook.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    // Every UI button's click asks for an interstitial through the game manager of the scene.
    AudioManager::SetInterstitialRequest([] {
        if (GameManager* manager = GameManager::Instance()) manager->ShowInitAds();
    });
}

void ApplovinBridge::OnDestroy() {
    // A duplicate dropped in Awake must not clear the instance and click hook of the bridge that
    // stays.
    if (instance.get() != this) return;
    instance = nullptr;
    AudioManager::SetInterstitialRequest({});
}

void ApplovinBridge::InitAds() {
    if (AdsApplovinManager* ads = adsApplovin.get()) ads->InitMaxSdk();
}

bool ApplovinBridge::ShowInterAdsApplovin(Action onClose) {
    // lastTimeShowAd starts at 0, so the first ad waits too: with 45 seconds, a call at clock 30
    // is refused and one at 45 passes. A refusal here does not run onClose, so the caller must go
    // on by itself.
    if (Time::time() - lastTimeShowAd < TimeShowAds()) return false;
    AdsApplovinManager* ads = adsApplovin.get();
    if (!ads || !ads->ShowInterstitial(std::move(onClose))) return false;
    // Stamped only after an ad was shown, so a failed attempt does not start a new wait.
    lastTimeShowAd = Time::time();
    return true;
}

bool ApplovinBridge::ShowRewarAdsApplovin(Action onCompleted, Action onFailed) {
    // The replacement is asked before the instance is looked up, so it works without a bridge.
    if (rewarded_) return rewarded_(std::move(onCompleted), std::move(onFailed));
    ApplovinBridge* bridge = instance.get();
    AdsApplovinManager* ads = bridge ? bridge->adsApplovin.get() : nullptr;
    if (!ads) return false;
    return ads->ShowReward(std::move(onCompleted), std::move(onFailed));
}

void ApplovinBridge::ShowBannerAdsApplovin() {
    if (AdsApplovinManager* ads = adsApplovin.get()) ads->ShowBanner();
}

void ApplovinBridge::HidenBannerAdsApplovin() {
    if (AdsApplovinManager* ads = adsApplovin.get()) ads->HidenBanner();
}

bool ApplovinBridge::availableBanner() const {
    AdsApplovinManager* ads = adsApplovin.get();
    return ads && ads->isBannerLoaded;
}

void ApplovinBridge::CheckOpenAds() {
    if (AdsApplovinManager* ads = adsApplovin.get()) ads->ShowAdsOnStartUp();
}

void ApplovinBridge::SetRewardedService(RewardedService service) { rewarded_ = std::move(service); }
