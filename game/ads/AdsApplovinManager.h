#pragma once

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

struct AdInfo;

// Keeps one interstitial, one rewarded and one app-open ad of the ad network loaded, reloads
// after failures with a capped back-off, shows them when the pacing bridge asks, hands the
// outcome back as actions on the main thread, shows the app-open ad at start-up and on a return
// to the app after a while away, and reports every paid impression to analytics.
//
// Rules worth knowing:
// - Back-off: the n-th failed load in a row of a unit waits 2^min(6, n) s of game time (2, 4, 8,
//   16, 32, then 64 s); a load that fills starts the count again.
// - A rewarded ad pays (onCompleted) only when its reward came in the same close as its hiding,
//   in either order; closed early or failed, onFailed runs; never both, each at most once.
// - A return to the app after more than OrnebayBridge::TimeShowAOA seconds away shows an
//   app-open ad while isCanShowAOAWhenBackToGame is on. Showing any full-screen ad lowers it,
//   so the return from that ad brings none; such a return re-arms it for the next one.
class AdsApplovinManager : public Behaviour {
    RINGFALL_COMPONENT(AdsApplovinManager)
public:
    using Action = std::function<void()>;

    AdsApplovinManager();

    // Deployment settings (DeploymentSettings), copied at construction.
    std::string maxSdkKey;
    std::string adUnitIdInter;
    std::string adUnitIdReward;
    std::string bannerAdUnitID;
    std::string appOpenId;

    int retryAttemptInter = 0;
    int retryAttemptReward = 0;
    bool isAppOpenAdsShowOnStartUp = false;
    bool isCanShowAOAWhenBackToGame = true;
    double _timeStartPause = 0;  // wall-clock seconds since the epoch
    bool interClosedFlag = false;
    Action onInterClose;
    bool rewardClosedFlag = false;
    bool rewardCompletedFlag = false;
    Action rvCompletetd;
    Action rvFailed;
    bool isBannerLoaded = false;

    // The delay before the next load after `attempts` failures in a row.
    static float BackOffSeconds(int attempts);

    void InitMaxSdk();
    bool ShowInterstitial(Action onClose);
    bool ShowReward(Action onCompleted, Action onFailed);
    void ShowAdsOnStartUp();
    void ShowAdIfReady();
    void ShowBanner();
    void HidenBanner();
    void InitializeBannerAds();
    void LoadInterstitial();
    void LoadRewardedAd();

    bool sdkInitialized() const { return sdkInitialized_; }

    bool ReceiveMessage(const std::string& method) override;
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void OnSdkInitialized();
    void OnLoaded(const AdInfo& info);
    void OnLoadFailed(const std::string& unit);
    void OnDisplayFailed(const AdInfo& info);
    void OnHidden(const AdInfo& info);
    void OnRewardReceived(const AdInfo& info);
    void OnRevenuePaid(const AdInfo& info);
    void OnBannerLoadFailed(int code);
    // Runs the pending rewarded outcome; `atHide` true: the hiding itself, which settles only a
    // paid ad (a reward coming later in the same close is still waited for).
    void CheckRewarded(bool atHide);
    void CheckInterstitial();
    void LoadAppOpen();

    bool sdkInitialized_ = false;
    bool bannerEvents_ = false;
    bool subscribed_ = false;
};
