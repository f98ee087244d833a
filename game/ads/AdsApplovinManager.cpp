/*
 * Connects the ad network's callbacks to the game's actions. InitMaxSdk registers the callbacks
 * and starts the SDK, whose ready signal triggers the first loads of the three full-screen
 * formats. ShowInterstitial and ShowReward store the caller's actions and lower the closed flags;
 * the hidden callback raises them, and Update settles what is still pending. The callbacks tell
 * the formats apart by unit id. The flag isCanShowAOAWhenBackToGame links the show calls with
 * OnApplicationPause.
 */
#include "game/ads/AdsApplovinManager.h"

#include <algorithm>
#include <cmath>

#include "game/ads/AnalyticsManager.h"
#include "game/ads/DeploymentSettings.h"
#include "game/ads/OrnebayBridge.h"
#include "platform/core/Log.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Services.h"
#include "platform/services/WallClock.h"

namespace {
// These names label the delayed retries and are also the messages that ReceiveMessage answers to.
constexpr const char* kLoadInterstitial = "LoadInterstitial";
constexpr const char* kLoadRewardedAd = "LoadRewardedAd";
}  // namespace

AdsApplovinManager::AdsApplovinManager() {
    const DeploymentSettings& d = DeploymentSettings::Get();
    maxSdkKey = d.maxSdkKey;
    adUnitIdInter = d.adUnitIdInter;
    adUnitIdReward = d.adUnitIdReward;
    bannerAdUnitID = d.bannerAdUnitID;
    appOpenId = d.appOpenId;
}

// The clamp keeps the wait between 1 and 64 s: 0 gives 1, 3 gives 8 and 9 still gives 64.
// OnLoadFailed counts the failure first, so its first wait is 2 s.
float AdsApplovinManager::BackOffSeconds(int attempts) {
    return static_cast<float>(std::pow(2.0, std::clamp(attempts, 0, 6)));
}

// Gives OnApplicationPause a start time even if a resume arrives before any pause.
void AdsApplovinManager::Awake() { _timeStartPause = WallClock::Now(); }

void AdsApplovinManager::InitMaxSdk() {
    AdNetwork* ads = Services::Ads();
    if (!ads) return;
    // The events hold this manager; they are taken back when it goes (OnDestroy).
    AdNetworkEvents events;
    events.sdkInitialized = [this] { OnSdkInitialized(); };
    events.loaded = [this](const AdInfo& info) { OnLoaded(info); };
    events.loadFailed = [this](const std::string& unit, AdFormat format, AdErrorCode code) {
        if (format == AdFormat::Banner && unit == bannerAdUnitID) {
            OnBannerLoadFailed(static_cast<int>(code));
            return;
        }
        OnLoadFailed(unit);
    };
    events.displayFailed = [this](const AdInfo& info, AdErrorCode) { OnDisplayFailed(info); };
    events.clicked = [this](const AdInfo& info) {
        if (info.adUnitId == bannerAdUnitID && bannerEvents_) Log::Info("Banner ad clicked");
    };
    events.hidden = [this](const AdInfo& info) { OnHidden(info); };
    events.rewardReceived = [this](const AdInfo& info) { OnRewardReceived(info); };
    events.revenuePaid = [this](const AdInfo& info) { OnRevenuePaid(info); };
    // The callbacks go in before Initialize, so the ready signal finds OnSdkInitialized in place
    // however soon it comes.
    ads->SetEvents(std::move(events));
    subscribed_ = true;
    ads->SetSdkKey(maxSdkKey);
    ads->Initialize();
}

void AdsApplovinManager::OnSdkInitialized() {
    sdkInitialized_ = true;
    LoadAppOpen();
    LoadInterstitial();
    LoadRewardedAd();
}

void AdsApplovinManager::LoadAppOpen() {
    if (AdNetwork* ads = Services::Ads()) ads->Load(appOpenId, AdFormat::AppOpen);
}

void AdsApplovinManager::LoadInterstitial() {
    if (AdNetwork* ads = Services::Ads()) ads->Load(adUnitIdInter, AdFormat::Interstitial);
}

void AdsApplovinManager::LoadRewardedAd() {
    if (AdNetwork* ads = Services::Ads()) ads->Load(adUnitIdReward, AdFormat::Rewarded);
}

bool AdsApplovinManager::ReceiveMessage(const std::string& method) {
    if (method == kLoadInterstitial) {
        LoadInterstitial();
        return true;
    }
    if (method == kLoadRewardedAd) {
        LoadRewardedAd();
        return true;
    }
    return false;
}

void AdsApplovinManager::OnLoaded(const AdInfo& info) {
    if (info.adUnitId == adUnitIdInter) retryAttemptInter = 0;
    if (info.adUnitId == adUnitIdReward) retryAttemptReward = 0;
    if (info.adUnitId == bannerAdUnitID && bannerEvents_) {
        isBannerLoaded = true;
        Log::Info("Banner ad loaded");
    }
}

// Only the interstitial and rewarded units retry on a timer. A failed app-open load is asked for
// again by a show call that finds the ad not ready.
void AdsApplovinManager::OnLoadFailed(const std::string& unit) {
    if (unit == adUnitIdInter) {
        ++retryAttemptInter;
        Invoke(kLoadInterstitial, BackOffSeconds(retryAttemptInter), [this] { LoadInterstitial(); });
    } else if (unit == adUnitIdReward) {
        ++retryAttemptReward;
        Invoke(kLoadRewardedAd, BackOffSeconds(retryAttemptReward), [this] { LoadRewardedAd(); });
    }
}

void AdsApplovinManager::OnDisplayFailed(const AdInfo& info) {
    if (info.adUnitId == adUnitIdInter) LoadInterstitial();
    if (info.adUnitId == adUnitIdReward) LoadRewardedAd();
    if (info.adUnitId == appOpenId) LoadAppOpen();
}

void AdsApplovinManager::OnHidden(const AdInfo& info) {
    if (info.adUnitId == adUnitIdInter) {
        interClosedFlag = true;
        LoadInterstitial();
    } else if (info.adUnitId == adUnitIdReward) {
        // The flag goes up before the check, which pays at once if the reward has already come. If
        // not, the flag stays up for OnRewardReceived or the next Update, whichever is first.
        rewardClosedFlag = true;
        CheckRewarded(true);
        LoadRewardedAd();
    } else if (info.adUnitId == appOpenId) {
        LoadAppOpen();
    }
}

void AdsApplovinManager::OnRewardReceived(const AdInfo& info) {
    if (info.adUnitId != adUnitIdReward) return;
    rewardCompletedFlag = true;
    // The reward of an ad whose hiding came first, in the same close: it pays now.
    if (rewardClosedFlag) CheckRewarded(true);
}

void AdsApplovinManager::OnRevenuePaid(const AdInfo& info) {
    // An ordered_json keeps the parameters in the order written here.
    nlohmann::ordered_json parameters{
        {"ad_platform", "AppLovin"},
        {"ad_source", info.networkName},
        {"ad_unit_name", info.adUnitId},
        {"ad_format", AdFormatName(info.format)},
        {"value", static_cast<double>(info.revenue)},
        {"currency", "USD"},
    };
    AnalyticsManager::LogEventWith("ad_impression", parameters);
}

void AdsApplovinManager::Update() {
    CheckRewarded(false);
    CheckInterstitial();
}

void AdsApplovinManager::CheckRewarded(bool atHide) {
    if (!rewardClosedFlag) return;
    if (atHide && !rewardCompletedFlag) return;  // settled by the frame's check, after this close
    // The flags and both actions are cleared before the chosen one runs, because it may call
    // ShowReward, which stores new actions; clearing afterwards would wipe those. Setting both to
    // null also drops the action not chosen, and avoids relying on what a moved-from std::function
    // holds.
    rewardClosedFlag = false;
    Action run = rewardCompletedFlag ? std::move(rvCompletetd) : std::move(rvFailed);
    rvCompletetd = nullptr;
    rvFailed = nullptr;
    rewardCompletedFlag = false;
    if (run) run();
    // With atHide set, the reload is left to OnHidden.
    if (!atHide) LoadRewardedAd();
}

void AdsApplovinManager::CheckInterstitial() {
    if (!interClosedFlag) return;
    interClosedFlag = false;
    // Taken out before it runs, as in CheckRewarded, so the action may itself call
    // ShowInterstitial.
    Action run = std::move(onInterClose);
    onInterClose = nullptr;
    if (run) run();
    LoadInterstitial();
}

bool AdsApplovinManager::ShowInterstitial(Action onClose) {
    onInterClose = std::move(onClose);
    // A close left over from an earlier ad must not fire the new action.
    interClosedFlag = false;
    AdNetwork* ads = Services::Ads();
    if (!ads || !ads->IsReady(adUnitIdInter)) {
        Log::Info("Ad not ready");
        return false;
    }
    Log::Info("Showing");
    isCanShowAOAWhenBackToGame = false;
    ads->Show(adUnitIdInter);
    return true;
}

bool AdsApplovinManager::ShowReward(Action onCompleted, Action onFailed) {
    rewardClosedFlag = false;
    rewardCompletedFlag = false;
    rvCompletetd = std::move(onCompleted);
    rvFailed = std::move(onFailed);
    AdNetwork* ads = Services::Ads();
    if (!ads || !ads->IsReady(adUnitIdReward)) {
        Log::Info("Ad not ready");
        // Neither action runs when this returns false, so the caller has to handle that case
        // itself.
        rvCompletetd = nullptr;
        rvFailed = nullptr;
        return false;
    }
    Log::Info("Showing");
    isCanShowAOAWhenBackToGame = false;
    ads->Show(adUnitIdReward);
    return true;
}

void AdsApplovinManager::ShowAdsOnStartUp() {
    AdNetwork* ads = Services::Ads();
    if (ads && ads->IsReady(appOpenId) && !isAppOpenAdsShowOnStartUp) {
        isAppOpenAdsShowOnStartUp = true;
        isCanShowAOAWhenBackToGame = false;
        ads->Show(appOpenId);
        return;
    }
    LoadAppOpen();
    isAppOpenAdsShowOnStartUp = false;
}

void AdsApplovinManager::ShowAdIfReady() {
    AdNetwork* ads = Services::Ads();
    if (ads && ads->IsReady(appOpenId)) {
        // Lowered before showing: the return from this ad is not a return to the game.
        isCanShowAOAWhenBackToGame = false;
        ads->Show(appOpenId);
        return;
    }
    LoadAppOpen();
    // No ad was shown, so the next return after a long enough absence may try again.
    isCanShowAOAWhenBackToGame = true;
}

void AdsApplovinManager::OnApplicationPause(bool paused) {
    if (paused) {
        _timeStartPause = WallClock::Now();
        return;
    }
    if (!isCanShowAOAWhenBackToGame) {
        // The return from a full-screen ad: skipped, and the next return may show one again.
        isCanShowAOAWhenBackToGame = true;
        return;
    }
    // The comparison is strict: with a limit of 30, an absence of exactly 30 s shows nothing and
    // 31 s does.
    if (WallClock::Now() - _timeStartPause > OrnebayBridge::TimeShowAOA()) ShowAdIfReady();
}

void AdsApplovinManager::ShowBanner() {
    if (AdNetwork* ads = Services::Ads()) ads->ShowBanner(bannerAdUnitID);
}

void AdsApplovinManager::HidenBanner() {
    if (AdNetwork* ads = Services::Ads()) ads->HideBanner(bannerAdUnitID);
}

void AdsApplovinManager::InitializeBannerAds() {
    AdNetwork* ads = Services::Ads();
    if (!ads) return;
    // Raised before CreateBanner, since the banner callbacks are ignored while it is down and a
    // result could come at once.
    bannerEvents_ = true;
    ads->CreateBanner(bannerAdUnitID);
    ads->SetBannerExtraParameter(bannerAdUnitID, "adaptive_banner", "false");
}

// The code travels as an int, so the header needs no declaration of AdErrorCode; it is cast back
// for the log.
void AdsApplovinManager::OnBannerLoadFailed(int code) {
    if (!bannerEvents_) return;
    isBannerLoaded = false;
    HidenBanner();
    Log::Info(std::string("Banner ad failed to load with error code: ") +
              AdErrorCodeName(static_cast<AdErrorCode>(code)));
}

void AdsApplovinManager::OnDestroy() {
    // The callbacks capture a plain this, so they must be gone before the object is. The
    // subscribed_ test keeps a manager that never subscribed from clearing callbacks set by
    // another.
    if (AdNetwork* ads = Services::Ads(); ads && subscribed_) ads->SetEvents({});
}
